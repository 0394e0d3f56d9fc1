#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace tarvonel {

// fopen for a path of any name the system allows (wide names on Windows).
// Returns nullptr and leaves errno set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
// A FILE* that closes itself. Call std::fclose(file.release()) where the result of
// the close matters (the last buffered bytes are written then).
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// Creates `path` as a new file open for binary writing, failing when any file of
// that name exists: nothing there is opened or emptied. Returns nullptr and
// leaves errno set (EEXIST when the name is taken) on failure.
OwnedFile CreateNewFile(const std::filesystem::path& path);

// Clears what could stop the file being replaced or deleted: every attribute on
// Windows (read-only, hidden, system and the rest), the missing owner write
// permission elsewhere. True when that worked.
bool ClearFileAttributes(const std::filesystem::path& path);

// True when stderr is a terminal (a console window on Windows), where a progress
// bar may be drawn.
bool StderrIsTerminal();

}  // namespace tarvonel
