#include "checkpoint_file.h"

#include <system_error>

#include "common/app_error.h"
#include "common/file_writer.h"
#include "common/path_text.h"
#include "common/platform_file.h"
#include "common/platform_signals.h"

namespace tarvonel {

namespace {

// True when another process holds the lock of the regular file at `path` (not
// through a link): that is another conversion's checkpoint.
bool HeldByAnother(const std::filesystem::path& path) {
    const FileHandle found = OpenRegularNoFollow(path);
    bool busy = false;
    return found && !LockOpenFile(found.get(), busy) && busy;
}

}  // namespace

CheckpointFile::CheckpointFile(std::filesystem::path path) : path_(std::move(path)) {
    file_ = CreateTempBeside(path_, false, tempPath_);
    if (!file_) throw CannotCreateFile(PathText(path_), LastSystemErrorText());
    // A file system without locks gives none; the names still never mix two runs' lines.
    bool busy = false;
    LockOpenFile(file_.get(), busy);
    if (HeldByAnother(path_)) {
        RemoveTemp();
        Busy();
    }
}

CheckpointFile::~CheckpointFile() { RemoveTemp(); }

void CheckpointFile::Busy() const {
    throw AppError("Another conversion is writing the checkpoint \"" + PathText(path_) +
                   "\": wait until it ends, or run this one from another folder");
}

void CheckpointFile::RemoveTemp() noexcept {
    file_.reset();
    if (tempPath_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(tempPath_, ignored);
    ForgetTempFile(tempPath_);
    tempPath_.clear();
}

void CheckpointFile::TakeName() {
    // Windows renames no open file: this run's is closed over the rename and opened
    // again at its new name (still empty: nothing was written yet).
    if (!kOpenFilesMove) file_.reset();
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The earlier file's lock is held over the rename: another run that found it
        // too is refused, and one that finds this run's file meets this run's lock.
        FileHandle earlier = OpenRegularNoFollow(path_);
        if (earlier) {
            bool busy = false;
            if (!LockOpenFile(earlier.get(), busy) && busy) Busy();
            if (!IsSameFile(earlier.get(), path_)) continue;  // replaced meanwhile: look again
            if (!kOpenFilesMove) earlier.reset();
            ReplaceFileWith(tempPath_, path_, ec);
        } else if (std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
            // A link (or another entry): the rename replaces the entry itself.
            ReplaceFileWith(tempPath_, path_, ec);
        } else {
            MoveToFreeName(tempPath_, path_, ec);
            if (ec == std::errc::file_exists) continue;  // another run was quicker: look at its file
        }
        if (ec) throw CannotCreateFile(PathText(path_), ec.message());
        ForgetTempFile(tempPath_);
        tempPath_.clear();
        if (!file_) {
            file_.reset(OpenFile(path_, "r+b"));
            if (!file_) throw CannotCreateFile(PathText(path_), LastSystemErrorText());
            bool busy = false;
            LockOpenFile(file_.get(), busy);
        }
        return;
    }
    throw CannotCreateFile(PathText(path_), "the name changed under every try");
}

void CheckpointFile::Append(std::string_view bytes) {
    if (!file_ && tempPath_.empty()) throw CannotCreateFile(PathText(path_), "The file is already closed");
    if (!tempPath_.empty()) TakeName();
    if (emptyFirst_ && !EmptyOpenFile(file_.get())) throw CannotCreateFile(PathText(path_), LastSystemErrorText());
    emptyFirst_ = false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() || std::fflush(file_.get()) != 0) {
        throw CannotCreateFile(PathText(path_), LastSystemErrorText());
    }
}

void CheckpointFile::Remove() {
    if (file_ && tempPath_.empty() && IsSameFile(file_.get(), path_)) {
        if (!kOpenFilesMove) file_.reset();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);  // while this run's lock still stands (not on Windows)
    }
    RemoveTemp();
}

}  // namespace tarvonel
