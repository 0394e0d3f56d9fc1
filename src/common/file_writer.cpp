#include "file_writer.h"

#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <utility>
#include <vector>
#include <random>
#include <system_error>

#include "app_error.h"
#include "byte_source.h"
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

namespace {

constexpr std::size_t kWriteBuffer = 64 * 1024;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// "<name>.<8 hex digits>.tmp", as CreateTempBeside names a ReplacingFile's temp file.
bool IsTempFileName(const std::string& name) {
    constexpr std::string_view kTail = ".tmp";
    if (name.size() < 10 + kTail.size() || !name.ends_with(kTail)) return false;
    const std::size_t dot = name.size() - kTail.size() - 9;
    if (name[dot] != '.') return false;
    for (std::size_t i = dot + 1; i < dot + 9; ++i) {
        if (!IsHexDigit(name[i])) return false;
    }
    return true;
}

}  // namespace

void CheckFileTarget(const std::filesystem::path& target) {
    std::error_code error;
#ifndef _WIN32
    const std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(target, error), error);
    if (!error && (full == "/dev" || full.string().starts_with("/dev/"))) {
        throw AppError("Will not write \"" + PathText(target) + "\": it is in /dev, the folder of the devices");
    }
#endif
    const std::filesystem::file_status status = std::filesystem::status(target, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return;
    throw AppError("Will not write \"" + PathText(target) + "\": it is " +
                   (std::filesystem::is_directory(status) ? "a folder" : "not a regular file"));
}

void SweepStaleTempFiles(const std::filesystem::path& folder) {
    static std::mutex guard;
    static std::set<std::filesystem::path> swept;
    {
        const std::lock_guard lock(guard);
        if (!swept.insert(folder).second) return;
    }
    std::error_code error;
    const auto dayAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::directory_iterator entries(folder.empty() ? std::filesystem::path(".") : folder, error);
    for (const auto end = std::filesystem::directory_iterator(); !error && entries != end; entries.increment(error)) {
        std::error_code ignored;
        if (!IsTempFileName(PathText(entries->path().filename())) || !entries->is_regular_file(ignored)) continue;
        if (entries->last_write_time(ignored) < dayAgo && !ignored) std::filesystem::remove(entries->path(), ignored);
    }
}

ReplacingFile::ReplacingFile(std::filesystem::path target) : target_(std::move(target)) {
    CheckFileTarget(target_);
    SweepStaleTempFiles(target_.parent_path());
    file_ = CreateTempBeside(target_, ".tmp", tempPath_);
    if (!file_) {
        const std::string reason = LastSystemErrorText();
        tempPath_.clear();
        throw CannotCreateFile(PathText(target_), reason);
    }
    // Outputs are written a line at a time: a few large writes instead of one per 4 KB.
    std::setvbuf(file_.get(), nullptr, _IOFBF, kWriteBuffer);
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : target_(std::move(other.target_)),
      tempPath_(std::exchange(other.tempPath_, {})),
      file_(std::move(other.file_)),
      closed_(other.closed_) {}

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

void ReplacingFile::Close() {
    if (closed_) return;
    if (!file_) Fail("The file is already closed");
    if (!FlushToDisk(file_.get())) Fail(LastSystemErrorText());
    if (std::fclose(file_.release()) != 0) Fail(LastSystemErrorText());
    closed_ = true;
}

void ReplacingFile::Commit() {
    Close();
    // The target may have become something else since the start (a long run).
    CheckFileTarget(target_);
    std::error_code ec;
    ReplaceFileWith(tempPath_, target_, ec);
    if (ec) Fail(ec.message());
    tempPath_.clear();
}

void CopyFileInto(const std::filesystem::path& source, ReplacingFile& into) {
    FileByteSource bytes(source);
    std::vector<char> piece(1 << 20);
    while (const std::size_t got = bytes.Read(piece.data(), piece.size())) into.Write(std::string_view(piece.data(), got));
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
