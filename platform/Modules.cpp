/*
 * Loads modules from the folder of the binary that contains this code, which dladdr finds from the
 * address of a function in it.
 */
#include "platform/Modules.h"

#include <QtDebug>

#include <dlfcn.h>

std::filesystem::path moduleFolder()
{
    Dl_info library = {};
    dladdr(reinterpret_cast<void *>(&moduleFolder), &library);
    return std::filesystem::path(library.dli_fname).parent_path();
}

void *moduleSymbol(const char *module, const char *symbol)
{
    const std::filesystem::path file = moduleFolder() / ("lib" + std::string(module) + ".so");
    void *library = dlopen(file.c_str(), RTLD_LAZY);
    void *address = library ? dlsym(library, symbol) : nullptr;
    // One check covers both steps, as dlerror describes the latest failure.
    if (!address)
        qWarning("Could not load %s: %s", module, dlerror());
    return address;
}
