#pragma once

#include <string>

#include "common/app_error.h"
#include "common/platform_modules.h"

// A part of the program kept in a shared module of its own, because the libraries
// it needs (Qt, libcurl) take longer to load than most commands take to run. The
// module exports one function that returns its table of entry points.
#ifdef _WIN32
#define TARVONEL_MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define TARVONEL_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace tarvonel {

// The entry table of module `name`, whose function `symbol` returns it. Raises
// "The <name> module is missing or damaged: <why>" when it cannot be loaded.
template <typename Entries>
const Entries& ModuleEntries(const std::string& name, const char* symbol) {
    std::string failure;
    void* address = ModuleSymbol(name, symbol, failure);
    if (address == nullptr) throw AppError("The " + name + " module is missing or damaged: " + failure);
    return *reinterpret_cast<const Entries* (*)()>(address)();
}

}  // namespace tarvonel
