#include "checkpoint_file.h"

#include "common/app_error.h"
#include "common/path_text.h"
#include "common/platform_file.h"

namespace tarvonel {

CheckpointFile::CheckpointFile(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code error;
    created_ = !std::filesystem::exists(path_, error);
    bool busy = false;
    file_.reset(OpenLockedForWriting(path_, busy));
    if (busy) {
        throw AppError("Another conversion is writing the checkpoint \"" + PathText(path_) +
                       "\": wait until it ends, or run this one from another folder");
    }
    if (!file_) throw CannotCreateFile(PathText(path_), LastSystemErrorText());
}

CheckpointFile::~CheckpointFile() {
    file_.reset();
    if (created_ && !written_) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}

void CheckpointFile::Append(std::string_view bytes) {
    if (emptyFirst_ && !EmptyOpenFile(file_.get())) throw CannotCreateFile(PathText(path_), LastSystemErrorText());
    emptyFirst_ = false;
    written_ = true;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() || std::fflush(file_.get()) != 0) {
        throw CannotCreateFile(PathText(path_), LastSystemErrorText());
    }
}

}  // namespace tarvonel
