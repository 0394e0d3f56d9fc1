#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/platform_file.h"

namespace tarvonel {

// Refuses, before anything is written, a target that is no place for a file the
// program writes: one under /dev, or one that exists and is not a regular file (a
// device, a FIFO, a socket, a folder), wherever it stands. Replacing such a target
// by a rename would put a plain file in the place of a device. Raises
// "Will not write "<target>": <why>".
void CheckFileTarget(const std::filesystem::path& target);

// Removes the temporary files ("<name>.<8 hex digits>.tmp") that killed runs left
// in `folder` more than a day ago, once per folder and run of the program: a kill
// during a write can leave one behind, and nothing else would ever remove it.
void SweepStaleTempFiles(const std::filesystem::path& folder);

// A new file beside `target` named "<target>.<8 hex digits><extension>", created
// exclusively, so that replacing the target is a rename within one folder; a
// stale one from a killed run is never reused. nullptr (errno set) on failure.
FileHandle CreateTempBeside(const std::filesystem::path& target, std::string_view extension,
                            std::filesystem::path& tempPath);

// A file that takes the place of `target` only once it is whole. The bytes go to a
// new temporary file in the target's folder ("<name>.<random>.tmp"); Commit()
// flushes it to the disk and renames it over the target in one step. A kill, a full
// disk or an error therefore never leaves a damaged target, and a ReplacingFile
// that is not committed removes its temporary file. Every failure raises
// "Cannot create file "<target>". <reason>". The target is checked by CheckFileTarget
// first, and stale temporary files beside it are swept.
class ReplacingFile {
public:
    explicit ReplacingFile(std::filesystem::path target);
    ~ReplacingFile();
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void Write(std::string_view bytes);
    // Puts the bytes written on the disk and closes the temporary file, which waits
    // for Commit (or is removed with this object). Writing after it fails.
    void Close();
    // Close (unless done), then the rename over the target.
    void Commit();

    const std::filesystem::path& TempPath() const { return tempPath_; }

private:
    [[noreturn]] void Fail(const std::string& reason);

    std::filesystem::path target_;
    std::filesystem::path tempPath_;
    FileHandle file_;
    bool closed_ = false;
};

// Appends the bytes of the file `source` to `into`, a piece at a time.
// Raises "Cannot open file ..." for the source and what ReplacingFile::Write raises.
void CopyFileInto(const std::filesystem::path& source, ReplacingFile& into);

// The whole of `bytes` in place of `target`, through a ReplacingFile.
void WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes);

// A file created empty on the first write and extended by every later one; each
// write is flushed, so the file always holds everything written so far.
// Raises "Cannot create file "%s". %s".
class GrowingFile {
public:
    explicit GrowingFile(std::filesystem::path path) : path_(std::move(path)) {}

    void Append(std::string_view bytes);

private:
    std::filesystem::path path_;
    FileHandle file_;
};

}  // namespace tarvonel
