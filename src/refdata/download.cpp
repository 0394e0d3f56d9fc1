/*
 * Fetches a URL into a temporary file in the target's own folder and moves it over the target only
 * once the transfer, the close and a size check have succeeded. Failures travel as text: an empty
 * reason lets the next step run, any other skips to removing the temporary file.
 */
#include "download.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "common/path_text.h"
#include "common/platform_file.h"
#include "refdata/https_get.h"

namespace tarvonel {

namespace {

namespace fs = std::filesystem;

DownloadResult Failed(std::string reason) { return DownloadResult{false, std::move(reason)}; }

// A new file beside `target`, so that replacing the target is a rename within one
// folder. Its name is unique: a stale one from a killed run is never reused.
std::FILE* CreateTempBeside(const fs::path& target, fs::path& tempPath) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.download", static_cast<unsigned>(random()));
        tempPath = target;
        tempPath += suffix;
        if (std::FILE* file = OpenFile(tempPath, "wbx")) return file;
        // Mode x refuses a name already taken, and only that is cured by another random name; a
        // missing folder would fail all 100 attempts alike.
        if (errno != EEXIST) break;
    }
    return nullptr;
}

std::uintmax_t SizeOf(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    // A size that cannot be read counts as 0, so DownloadToFile refuses the body as empty.
    return ec ? 0 : size;
}

// Empty text when `target` now holds what `source` held.
std::string Replace(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    // symlink_status looks at a link itself, so even a dangling one counts as present. An error it
    // leaves in ec is overwritten by the rename.
    if (fs::exists(fs::symlink_status(target, ec))) ClearFileAttributes(target);
    fs::rename(source, target, ec);
    return ec ? "cannot replace " + PathText(target) + ": " + ec.message() : std::string();
}

}  // namespace

DownloadResult DownloadToFile(const std::string& url, const fs::path& path, const DownloadOptions& options) {
    if (url.empty()) return Failed("no URL is given");
    if (path.empty()) return Failed("no file is given");

    fs::path tempPath;
    std::FILE* body = CreateTempBeside(path, tempPath);
    if (body == nullptr) {
        return Failed("cannot create " + PathText(tempPath) + ": " + std::generic_category().message(errno));
    }
    std::string reason = options.transport ? options.transport(url, body, options.extraCaFile)
                                           : HttpsGet(url, body, options.extraCaFile);
    // Closed before the size is read and the file renamed: buffered bytes may reach the disk only
    // here, so a full disk can first show now. An earlier transfer error is kept.
    if (std::fclose(body) != 0 && reason.empty()) {
        reason = "cannot write " + PathText(tempPath) + ": " + std::generic_category().message(errno);
    }
    if (reason.empty() && SizeOf(tempPath) == 0) reason = "the server sent an empty file";
    if (reason.empty()) reason = Replace(tempPath, path);

    if (!reason.empty()) {
        std::error_code ec;
        fs::remove(tempPath, ec);
        return Failed(std::move(reason));
    }
    return DownloadResult{true, {}};
}

bool ForceDeleteFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status) || fs::is_directory(status)) return false;
    ClearFileAttributes(path);
    return fs::remove(path, ec) && !ec;
}

}  // namespace tarvonel
