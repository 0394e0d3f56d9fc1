#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace tarvonel {

// A FILE* that closes itself.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// fopen for a path of any name the system allows (wide names on Windows).
// Returns nullptr and leaves errno set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Creates a new file for binary writing, failing with errno EEXIST when the name is
// taken. fopen's "x" mode is not honoured by every C runtime, so this asks the
// system for exclusive creation directly. nullptr and errno set on failure.
FileHandle CreateNewFile(const std::filesystem::path& path);

// Flushes the stream and asks the system to put the file's bytes on the disk, so
// that a rename after it never exposes a file whose bytes are not yet written.
bool FlushToDisk(std::FILE* file);

// Puts `source` in the place of `target` in one step (both in the same folder),
// replacing a target that exists, read-only or not.
void ReplaceFileWith(const std::filesystem::path& source, const std::filesystem::path& target, std::error_code& ec);

// Clears what could stop the file being replaced or deleted: every attribute on
// Windows (read-only, hidden, system and the rest), the missing owner write
// permission elsewhere. True when that worked.
bool ClearFileAttributes(const std::filesystem::path& path);

// An exclusive lock on an open file that no other process can take until the
// file is closed (flock; on Windows a byte far past any end, so readers are not
// stopped). False when it is not taken, with `busy` set when another process holds it.
bool LockOpenFile(std::FILE* file, bool& busy);

// Whether a file may be renamed, replaced or deleted while a handle of it is open:
// not on Windows (nor under wine), where such a rename is refused.
#ifdef _WIN32
inline constexpr bool kOpenFilesMove = false;
#else
inline constexpr bool kOpenFilesMove = true;
#endif

// Opens for reading the regular file at `path`, without following a link at that
// name. nullptr when there is none: nothing there, a link, a folder or another
// kind of entry.
FileHandle OpenRegularNoFollow(const std::filesystem::path& path);

// True when the entry `path` itself (a link is not followed) is the open file.
bool IsSameFile(std::FILE* file, const std::filesystem::path& path);

// Gives `source` the name `target` (same folder) only when that name is free: an
// existing target is never replaced and sets `ec` to errc::file_exists.
void MoveToFreeName(const std::filesystem::path& source, const std::filesystem::path& target, std::error_code& ec);

// The permission bits of the regular file at `path` (a link followed), given to the
// open `file`, so that a replaced file keeps its mode (0600 stays 0600). Nothing on
// Windows, where a replaced file keeps no attribute either. True when that worked.
bool CopyModeTo(const std::filesystem::path& path, std::FILE* file);

// Empties an open file and moves its position to the start. True when that worked.
bool EmptyOpenFile(std::FILE* file);
// True when stderr is a terminal (a console window on Windows), where a progress
// bar may be drawn.
bool StderrIsTerminal();

}  // namespace tarvonel
