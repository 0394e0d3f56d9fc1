#pragma once

#include <cstdio>
#include <filesystem>

namespace tarvonel {

// fopen for a path of any name the system allows (wide names on Windows).
// Returns nullptr and leaves errno set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Clears what could stop the file being replaced or deleted: every attribute on
// Windows (read-only, hidden, system and the rest), the missing owner write
// permission elsewhere. True when that worked.
bool ClearFileAttributes(const std::filesystem::path& path);

// True when stderr is a terminal (a console window on Windows), where a progress
// bar may be drawn.
bool StderrIsTerminal();

}  // namespace tarvonel
