/*
 * Builds an argc and argv pair whose strings are UTF-8. SystemArguments supplies the strings, and
 * the constructor then collects a pointer to each one.
 */
#include "utf8_command_line.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include <memory>
#endif

namespace tarvonel::cli {

namespace {

#ifdef _WIN32
std::string ToUtf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    // With length -1 the size counts the ending null: "Łódź.csv" needs 11 bytes, so size is 12.
    // The second call writes that null over the string's own terminator.
    std::string utf8(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::vector<std::string> SystemArguments(int argc, char** argv) {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(CommandLineToArgvW(GetCommandLineW(), &count),
                                                             &LocalFree);
    // When the system's list can't be had, the narrow arguments are used as they are.
    if (!wide) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(ToUtf8(wide.get()[i]));
    SetConsoleOutputCP(CP_UTF8);
    return arguments;
}
#else
std::vector<std::string> SystemArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }
#endif

}  // namespace

Utf8CommandLine::Utf8CommandLine(int argc, char** argv) : arguments_(SystemArguments(argc, argv)) {
    // Taken only once arguments_ is complete, since growing that vector could move the strings and
    // leave these pointers dangling.
    for (std::string& argument : arguments_) pointers_.push_back(argument.data());
    pointers_.push_back(nullptr);
}

}  // namespace tarvonel::cli
