#include "file_writer.h"

#include <cerrno>
#include <random>
#include <system_error>

#include "app_error.h"
#include "path_text.h"

namespace tarvonel {

FileHandle CreateTempBeside(const std::filesystem::path& target, std::string_view extension,
                            std::filesystem::path& tempPath) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char tag[16];
        std::snprintf(tag, sizeof tag, ".%08x", static_cast<unsigned>(random()));
        tempPath = target;
        tempPath += tag;
        tempPath += extension;
        if (FileHandle file = CreateNewFile(tempPath)) return file;
        if (errno != EEXIST) break;
    }
    return nullptr;
}

ReplacingFile::ReplacingFile(std::filesystem::path target) : target_(std::move(target)) {
    file_ = CreateTempBeside(target_, ".tmp", tempPath_);
    if (!file_) {
        const std::string reason = LastSystemErrorText();
        tempPath_.clear();
        throw CannotCreateFile(PathText(target_), reason);
    }
}

ReplacingFile::~ReplacingFile() {
    if (tempPath_.empty()) return;
    file_.reset();
    std::error_code ec;
    std::filesystem::remove(tempPath_, ec);
}

void ReplacingFile::Fail(const std::string& reason) {
    file_.reset();
    std::error_code ec;
    std::filesystem::remove(tempPath_, ec);
    tempPath_.clear();
    throw CannotCreateFile(PathText(target_), reason);
}

void ReplacingFile::Write(std::string_view bytes) {
    if (!file_) Fail("The file is already closed");
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) Fail(LastSystemErrorText());
}

void ReplacingFile::Commit() {
    if (!file_) Fail("The file is already closed");
    if (!FlushToDisk(file_.get())) Fail(LastSystemErrorText());
    if (std::fclose(file_.release()) != 0) Fail(LastSystemErrorText());
    std::error_code ec;
    ReplaceFileWith(tempPath_, target_, ec);
    if (ec) Fail(ec.message());
    tempPath_.clear();
}

void WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes) {
    ReplacingFile file(target);
    file.Write(bytes);
    file.Commit();
}

void GrowingFile::Append(std::string_view bytes) {
    if (!file_) {
        file_.reset(OpenFile(path_, "wb"));
        if (!file_) throw CannotCreateFile(PathText(path_), LastSystemErrorText());
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() || std::fflush(file_.get()) != 0) {
        throw CannotCreateFile(PathText(path_), LastSystemErrorText());
    }
}

}  // namespace tarvonel
