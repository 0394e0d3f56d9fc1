#pragma once

#include <cstdio>
#include <filesystem>

namespace tarvonel {

// fopen for a path of any name the system allows (wide names on Windows).
// Returns nullptr and leaves errno set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

}  // namespace tarvonel
