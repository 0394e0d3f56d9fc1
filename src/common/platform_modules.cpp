/*
 * Finds a symbol in a shared module by building the module's path from the running executable's
 * folder, loading it and looking the name up. Both systems take the same steps and report failure
 * through the same string.
 */
#include "platform_modules.h"

#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tarvonel {

namespace {

std::filesystem::path ProgramFolder() {
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        // A result as long as the buffer means the name was cut, so the buffer doubles and the
        // call repeats: 260, 520, 1040 characters.
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    return std::filesystem::path(name).parent_path();
#else
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
#endif
}

}  // namespace

// The module is never unloaded here, so a returned address stays valid. `failure` is written only
// on failure, so test the pointer, not the string.
void* ModuleSymbol(const std::string& name, const char* symbol, std::string& failure) {
#ifdef _WIN32
    const std::filesystem::path file = ProgramFolder() / (name + ".dll");
    HMODULE module = LoadLibraryW(file.c_str());
    if (module == nullptr) {
        failure = "cannot load " + file.string() + " (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    void* address = reinterpret_cast<void*>(GetProcAddress(module, symbol));
    if (address == nullptr) failure = file.string() + " has no " + symbol;
    return address;
#else
    const std::filesystem::path file = ProgramFolder() / (name + ".so");
    // RTLD_NOW resolves every function the module needs at load, so a missing one fails here and
    // not in a later call.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        failure = dlerror();
        return nullptr;
    }
    void* address = dlsym(module, symbol);
    if (address == nullptr) failure = file.string() + " has no " + symbol;
    return address;
#endif
}

}  // namespace tarvonel
