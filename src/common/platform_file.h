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

// Opens a file for writing without emptying it, creating it when missing, and
// takes an exclusive lock on it that no other process can take until it is closed.
// Returns nullptr on failure, with `busy` set when another process holds the lock
// and errno set otherwise.
std::FILE* OpenLockedForWriting(const std::filesystem::path& path, bool& busy);

// Empties an open file and moves its position to the start. True when that worked.
bool EmptyOpenFile(std::FILE* file);
// True when stderr is a terminal (a console window on Windows), where a progress
// bar may be drawn.
bool StderrIsTerminal();

// While a download is under way: its file and the folder that holds it are removed
// when the process is ended by SIGINT or SIGTERM (Ctrl-C, kill), before the process
// ends as the signal would have ended it. One at a time: a second call replaces the
// first; a signal the process ignores stays ignored. On Windows nothing is done (an
// open file cannot be deleted there): what a killed run leaves is removed by the
// next download in that folder once it is a day old.
void RemoveOnInterrupt(const std::filesystem::path& file, const std::filesystem::path& folder);
// Ends RemoveOnInterrupt: the signals act as they did before it.
void KeepOnInterrupt();

// The address of `symbol` in the shared module `name` ("<name>.so", "<name>.dll" on
// Windows) beside the running program's executable. The module is loaded on the
// first call and stays. nullptr on failure, with `failure` saying why.
void* ModuleSymbol(const std::string& name, const char* symbol, std::string& failure);

// Memory for a large block, in whole 2 MB pages. On Linux each of them is asked of
// the kernel as one huge page (transparent huge pages, where the system offers
// them), so that the block's first use costs one page fault, not one for every 4 KB.
// Elsewhere it is plain heap memory. Raises std::bad_alloc. FreePages takes the size AllocatePages was given.
void* AllocatePages(std::size_t size);
// The page size AllocatePages works in, and `size` rounded up to whole pages of it.
inline constexpr std::size_t kLargePage = std::size_t{2} << 20;
inline std::size_t WholeLargePages(std::size_t size) { return (size + kLargePage - 1) / kLargePage * kLargePage; }
void FreePages(void* block, std::size_t size) noexcept;

}  // namespace tarvonel
