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

// Opens a file for writing without emptying it, creating it when missing, and
// takes an exclusive lock on it that no other process can take until it is closed.
// Returns nullptr on failure, with `busy` set when another process holds the lock
// and errno set otherwise.
std::FILE* OpenLockedForWriting(const std::filesystem::path& path, bool& busy);

// Empties an open file and moves its position to the start. True when that worked.
bool EmptyOpenFile(std::FILE* file);

}  // namespace tarvonel
