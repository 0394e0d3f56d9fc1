#include "download.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "common/path_text.h"
#include "common/platform_file.h"
#include "fetch/download_place.h"

namespace tarvonel {

namespace {

namespace fs = std::filesystem;

DownloadResult Failed(std::string reason, long status = 0) {
    return DownloadResult{false, std::move(reason), status};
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

// Ctrl-C or a kill while the body arrives leaves no partial download behind.
class RemovedOnInterrupt {
public:
    explicit RemovedOnInterrupt(const DownloadPlace& place) { RemoveOnInterrupt(place.file, place.folder); }
    ~RemovedOnInterrupt() { KeepOnInterrupt(); }
    RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
    RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;
};

// The transfer into the open file, flushed to the disk and closed: empty text, or
// why it failed.
std::string Transfer(const HttpsTransport& transport, const std::string& url, FileHandle body,
                     const DownloadPlace& place, const DownloadOptions& options, long& status) {
    const std::chrono::milliseconds limit =
        options.timeLimit.count() > 0 ? options.timeLimit : DownloadTimeLimit(options.maxBytes);
    const HttpsSettings settings{options.extraCaFile, options.tls, options.progress, options.maxBytes, limit};
    TransferResult transfer = transport(url, body.get(), settings);
    status = transfer.status;
    std::string reason = std::move(transfer.failure);
    // On the disk before the rename, so that a crash never leaves a target of unwritten bytes.
    const bool flushed = FlushToDisk(body.get());
    if ((std::fclose(body.release()) != 0 || !flushed) && reason.empty()) {
        reason = "cannot write " + PathText(place.file) + ": " + std::generic_category().message(errno);
    }
    if (reason.empty() && SizeOf(place.file) == 0) reason = "the server sent an empty file";
    return reason;
}

}  // namespace

std::chrono::milliseconds DownloadTimeLimit(std::uint64_t maxBytes) {
    using std::chrono::milliseconds;
    constexpr milliseconds kLeast = std::chrono::minutes(10);
    constexpr std::uint64_t kBytesPerHour = 1'000'000'000;
    // In whole seconds, so that no size can overflow the product.
    const auto seconds = static_cast<long long>(maxBytes / (kBytesPerHour / 3600));
    return std::max(kLeast, milliseconds(std::chrono::seconds(seconds)));
}

DownloadResult DownloadToFile(const HttpsTransport& transport, const std::string& url, const fs::path& path,
                              const DownloadOptions& options) {
    if (!transport) return Failed("no HTTPS client is given");
    if (url.empty()) return Failed("no URL is given");
    if (path.empty()) return Failed("no file is given");
    if (std::string problem = TargetProblem(path); !problem.empty()) return Failed(std::move(problem));

    RemoveStaleDownloads(path.parent_path());
    DownloadPlace place;
    std::string reason;
    FileHandle body = CreateDownloadPlace(path, place, reason);
    if (!body) return Failed(std::move(reason));
    const RemovedOnInterrupt removed(place);

    long status = 0;
    reason = Transfer(transport, url, std::move(body), place, options, status);
    if (reason.empty() && options.check) reason = options.check(place.file);
    if (reason.empty()) reason = Replace(place.file, path);
    RemoveDownloadPlace(place);
    if (!reason.empty()) return Failed(std::move(reason), status);
    return DownloadResult{true, {}, status};
}

}  // namespace tarvonel
