#include "download.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "common/app_error.h"
#include "common/file_writer.h"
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

// The transfer into the temporary file, flushed to the disk and closed: empty
// text, or why it failed.
std::string Transfer(const HttpsTransport& transport, const std::string& url, ReplacingFile& body,
                     const DownloadOptions& options, long& status) {
    const std::chrono::milliseconds limit =
        options.timeLimit.count() > 0 ? options.timeLimit : DownloadTimeLimit(options.maxBytes);
    const HttpsSettings settings{options.extraCaFile, options.tls, options.progress, options.maxBytes, limit};
    TransferResult transfer = transport(url, body.Stream(), settings);
    status = transfer.status;
    if (!transfer.failure.empty()) return std::move(transfer.failure);
    // On the disk before the rename, so that a crash never leaves a target of unwritten bytes.
    body.Close();
    if (SizeOf(body.TempPath()) == 0) return "the server sent an empty file";
    return {};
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

    long status = 0;
    try {
        // A body lands in the temporary file that every replaced file has, its name
        // ending in the target's extension so the body's checks see what it is (a
        // day's zip by its ".zip"). Ctrl-C or a kill while it arrives removes it.
        ReplacingFile body(path, true);
        std::string reason = Transfer(transport, url, body, options, status);
        if (reason.empty() && options.check) reason = options.check(body.TempPath());
        if (!reason.empty()) return Failed(std::move(reason), status);
        body.Commit();
    } catch (const AppError& e) {
        return Failed(e.what(), status);
    }
    return DownloadResult{true, {}, status};
}

}  // namespace tarvonel
