#include "platform/Modules.h"

#include <QtDebug>

#include <filesystem>

#include <dlfcn.h>

namespace {

std::filesystem::path folderOfThisLibrary()
{
    Dl_info library = {};
    dladdr(reinterpret_cast<void *>(&folderOfThisLibrary), &library);
    return std::filesystem::path(library.dli_fname).parent_path();
}

} // namespace

void *moduleSymbol(const char *module, const char *symbol)
{
    const std::filesystem::path file = folderOfThisLibrary() / ("lib" + std::string(module) + ".so");
    void *library = dlopen(file.c_str(), RTLD_LAZY);
    void *address = library ? dlsym(library, symbol) : nullptr;
    if (!address)
        qWarning("Could not load %s: %s", module, dlerror());
    return address;
}
