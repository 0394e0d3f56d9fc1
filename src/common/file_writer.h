#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform_file.h"

namespace tarvonel {

// Refuses, before anything is written, a target that is no place for a file the
// program writes: one under /dev, or one that exists and is not a regular file (a
// device, a FIFO, a socket, a folder), wherever it stands. Replacing such a target
// by a rename would put a plain file in the place of a device. Raises
// "Will not write "<target>": <why>".
void CheckFileTarget(const std::filesystem::path& target);

// Refuses, before anything is written, to write `target` when it is one of `reads`,
// the files the command reads, compared by file identity (so a link or another
// spelling of the name is caught): replacing it would destroy what the run reads.
// Raises ""<target>" is "<read>", which this run reads: write somewhere else".
void CheckNotRead(const std::filesystem::path& target, const std::vector<std::filesystem::path>& reads);

// The one name a temporary file of this program has: a new file beside `target`,
// ".<target name>.tarvonel-<16 hex digits>.tmp" (hidden, and no one else's file is
// named so), followed by the target's extension when `keepExtension` is set (a
// download's checks see what kind of file it is), created exclusively and
// registered for removal on SIGINT or SIGTERM (RegisterTempFile): the caller
// renames or removes it, then forgets it (ForgetTempFile). nullptr (errno set) on failure.
FileHandle CreateTempBeside(const std::filesystem::path& target, bool keepExtension,
                            std::filesystem::path& tempPath);

// A file that takes the place of `target` only once it is whole. The bytes go to a
// new temporary file (CreateTempBeside); Commit() flushes it to the disk and renames
// it over the target in one step. A kill, a full disk or an error therefore never
// leaves a damaged target, and a ReplacingFile that is not committed removes its
// temporary file. Every failure raises "Cannot create file "<target>". <reason>".
// The target is checked by CheckFileTarget first. A target that exists keeps its
// permission bits. A target that is a symbolic link to a regular file stays a link:
// the file it finally leads to is replaced the same way (the temporary file beside
// it), so the link's target is updated as the user meant; a link that leads nowhere
// is refused.
class ReplacingFile {
public:
    explicit ReplacingFile(std::filesystem::path target, bool keepExtension = false);
    ~ReplacingFile();
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void Write(std::string_view bytes);
    // The open temporary file, for a writer that writes it itself (a download).
    std::FILE* Stream() const { return file_.get(); }
    // Puts the bytes written on the disk and closes the temporary file, which waits
    // for Commit (or is removed with this object). Writing after it fails.
    void Close();
    // Close (unless done), then the rename over the target.
    void Commit();

    const std::filesystem::path& TempPath() const { return tempPath_; }

private:
    [[noreturn]] void Fail(const std::string& reason);

    void RemoveTemp() noexcept;

    std::filesystem::path target_;
    std::filesystem::path place_;  // the file replaced: the target, or the file a link to it leads to
    std::filesystem::path tempPath_;
    FileHandle file_;
    bool closed_ = false;
};

// Appends the bytes of the file `source` to `into`, a piece at a time.
// Raises "Cannot open file ..." for the source and what ReplacingFile::Write raises.
void CopyFileInto(const std::filesystem::path& source, ReplacingFile& into);

// The whole of `bytes` in place of `target`, through a ReplacingFile.
void WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes);

}  // namespace tarvonel
