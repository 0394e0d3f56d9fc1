#include "download.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "common/file_writer.h"
#include "common/path_text.h"
#include "common/platform_file.h"

namespace tarvonel {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTempExtension = ".download";
constexpr std::size_t kTempTagLength = 8;  // hex digits between the target's name and the extension
// A download takes minutes at most; a temp file this old belongs to a run that was killed.
constexpr auto kStaleAfter = std::chrono::hours(24);

DownloadResult Failed(std::string reason, long status = 0) {
    return DownloadResult{false, std::move(reason), status};
}

// Only names this file gives its temp files: "<name>.<8 hex digits>.download".
bool IsTempName(const std::string& name) {
    const std::string extension = kTempExtension;
    const std::size_t tail = 1 + kTempTagLength + extension.size();
    if (name.size() <= tail || name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
        return false;
    }
    const std::size_t dot = name.size() - tail;
    if (name[dot] != '.') return false;
    for (std::size_t i = dot + 1; i < dot + 1 + kTempTagLength; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A run that was killed mid-download left its temp file behind. One from a run that
// may still be going (younger than a day) is left alone.
void RemoveStaleTempFiles(const fs::path& folder) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code entry;  // a file that vanished or cannot be read is no reason to stop
        if (!IsTempName(PathText(it->path().filename())) || !it->is_regular_file(entry)) continue;
        const auto written = it->last_write_time(entry);
        if (!entry && now - written > kStaleAfter) fs::remove(it->path(), entry);
    }
}

std::uintmax_t SizeOf(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Empty text when `target` now holds what `source` held.
std::string Replace(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    ReplaceFileWith(source, target, ec);
    return ec ? "cannot replace " + PathText(target) + ": " + ec.message() : std::string();
}

}  // namespace

DownloadResult DownloadToFile(const HttpsTransport& transport, const std::string& url, const fs::path& path,
                              const DownloadOptions& options) {
    if (!transport) return Failed("no HTTPS client is given");
    if (url.empty()) return Failed("no URL is given");
    if (path.empty()) return Failed("no file is given");

    RemoveStaleTempFiles(path.parent_path());
    fs::path tempPath;
    FileHandle body = CreateTempBeside(path, kTempExtension, tempPath);
    if (!body) {
        return Failed("cannot create " + PathText(tempPath) + ": " + std::generic_category().message(errno));
    }
    const HttpsSettings settings{options.extraCaFile, options.tls, options.progress};
    TransferResult transfer = transport(url, body.get(), settings);
    std::string reason = std::move(transfer.failure);
    // On the disk before the rename, so that a crash never leaves a target of unwritten bytes.
    const bool flushed = FlushToDisk(body.get());
    if ((std::fclose(body.release()) != 0 || !flushed) && reason.empty()) {
        reason = "cannot write " + PathText(tempPath) + ": " + std::generic_category().message(errno);
    }
    if (reason.empty() && SizeOf(tempPath) == 0) reason = "the server sent an empty file";
    if (reason.empty() && options.check) reason = options.check(tempPath);
    if (reason.empty()) reason = Replace(tempPath, path);

    if (!reason.empty()) {
        std::error_code ec;
        fs::remove(tempPath, ec);
        return Failed(std::move(reason), transfer.status);
    }
    return DownloadResult{true, {}, transfer.status};
}

}  // namespace tarvonel
