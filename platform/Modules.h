#pragma once

#include <filesystem>

// A module is a library beside this one that is loaded when it is first needed, so that what it links does not slow
// the start of a program. It is never unloaded.

/// Where the modules lie, and the programs that only we start.
std::filesystem::path moduleFolder();

/// Null, with a warning, when the module or the symbol is missing. For any thread.
void *moduleSymbol(const char *module, const char *symbol);

template <typename Function>
Function *moduleFunction(const char *module, const char *name)
{
    return reinterpret_cast<Function *>(moduleSymbol(module, name));
}
