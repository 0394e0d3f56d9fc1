#include "file_writer.h"

#include <cerrno>
#include <utility>
#include <vector>
#include <random>
#include <system_error>

#include "app_error.h"
#include "byte_source.h"
#include "path_text.h"
#include "platform_signals.h"

namespace tarvonel {

FileHandle CreateTempBeside(const std::filesystem::path& target, bool keepExtension, std::filesystem::path& tempPath) {
    // A name this long would pass the system's limit of 255 once the tag is added.
    constexpr std::size_t kLongestStem = 160;
    std::filesystem::path::string_type name = target.filename().native();
    if (name.size() > kLongestStem) name.resize(kLongestStem);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char tag[40];
        std::snprintf(tag, sizeof tag, ".tarvonel-%08x%08x.tmp", static_cast<unsigned>(random()),
                      static_cast<unsigned>(random()));
        std::filesystem::path leaf = ".";
        leaf += name;
        leaf += tag;
        tempPath = target.parent_path() / leaf;
        if (keepExtension) tempPath += target.extension();
        // Registered before it exists: a signal between the two would otherwise leave
        // the new file behind. Before the file exists a removal removes nothing; a
        // name so random that is taken can only be a killed run's leftover of ours.
        RegisterTempFile(tempPath);
        if (FileHandle file = CreateNewFile(tempPath)) return file;
        const int error = errno;
        ForgetTempFile(tempPath);
        errno = error;
        if (error != EEXIST) break;
    }
    tempPath.clear();
    return nullptr;
}

void CheckNotRead(const std::filesystem::path& target, const std::vector<std::filesystem::path>& reads) {
    for (const std::filesystem::path& read : reads) {
        std::error_code error;
        if (std::filesystem::equivalent(read, target, error)) {
            throw AppError("\"" + PathText(target) + "\" is \"" + PathText(read) +
                           "\", which this run reads: write somewhere else");
        }
    }
}

namespace {

constexpr std::size_t kWriteBuffer = 64 * 1024;

// What a write to `target` replaces: the target, or where a link of that name
// finally leads. Raises when the link leads nowhere.
std::filesystem::path PlaceOf(const std::filesystem::path& target) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) return target;
    std::filesystem::path place = std::filesystem::canonical(target, error);
    if (error) throw AppError("Will not write \"" + PathText(target) + "\": it is a link that leads to no file");
    return place;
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

ReplacingFile::ReplacingFile(std::filesystem::path target, bool keepExtension) : target_(std::move(target)) {
    CheckFileTarget(target_);
    place_ = PlaceOf(target_);
    file_ = CreateTempBeside(place_, keepExtension, tempPath_);
    if (!file_) throw CannotCreateFile(PathText(target_), LastSystemErrorText());
    std::error_code error;
    if (std::filesystem::exists(place_, error)) CopyModeTo(place_, file_.get());
    // Outputs are written a line at a time: a few large writes instead of one per 4 KB.
    std::setvbuf(file_.get(), nullptr, _IOFBF, kWriteBuffer);
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : target_(std::move(other.target_)),
      place_(std::move(other.place_)),
      tempPath_(std::exchange(other.tempPath_, {})),
      file_(std::move(other.file_)),
      closed_(other.closed_) {}

ReplacingFile::~ReplacingFile() { RemoveTemp(); }

void ReplacingFile::RemoveTemp() noexcept {
    if (tempPath_.empty()) return;
    file_.reset();
    std::error_code ec;
    std::filesystem::remove(tempPath_, ec);
    ForgetTempFile(tempPath_);
    tempPath_.clear();
}

void ReplacingFile::Fail(const std::string& reason) {
    RemoveTemp();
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
    CheckFileTarget(place_);
    std::error_code ec;
    ReplaceFileWith(tempPath_, place_, ec);
    if (ec) Fail(ec.message());
    ForgetTempFile(tempPath_);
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

}  // namespace tarvonel
