#include "file_writer.h"

#include "app_error.h"
#include "path_text.h"
#include "platform_file.h"

namespace tarvonel {

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::FILE* file = OpenFile(path, "wb");
    if (file == nullptr) throw CannotCreateFile(PathText(path), LastSystemErrorText());
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const std::string error = written ? std::string() : LastSystemErrorText();
    const bool closed = std::fclose(file) == 0;
    if (!written) throw CannotCreateFile(PathText(path), error);
    if (!closed) throw CannotCreateFile(PathText(path), LastSystemErrorText());
}

GrowingFile::~GrowingFile() {
    if (file_ != nullptr) std::fclose(file_);
}

void GrowingFile::Append(std::string_view bytes) {
    if (file_ == nullptr) {
        file_ = OpenFile(path_, "wb");
        if (file_ == nullptr) throw CannotCreateFile(PathText(path_), LastSystemErrorText());
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0) {
        throw CannotCreateFile(PathText(path_), LastSystemErrorText());
    }
}

}  // namespace tarvonel
