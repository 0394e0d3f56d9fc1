#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "fetch/https_transport.h"

namespace tarvonel {

// Why a downloaded body is not the file that was asked for, or empty text when it
// plausibly is (see body_checks.h).
using BodyCheck = std::function<std::string(const std::filesystem::path& body)>;

// The largest body a download takes: far above any real file (a busy contest day
// of the RBN's archive is about 60 MB zipped, an ordinary day a few MB; cty.dat is
// under 1 MB), and low enough that a server announcing or sending without end
// cannot fill the disk.
inline constexpr std::uint64_t kMaxDayBytes = 1'000'000'000;  // 1 GB
inline constexpr std::uint64_t kMaxListBytes = 64'000'000;    // 64 MB

struct DownloadOptions {
    std::filesystem::path extraCaFile;  // trusted besides the system's authorities (tests, mirrors)
    TlsVersions tls = TlsVersions::Only12;
    TransferProgress progress{};        // may be empty
    BodyCheck check{};                  // may be empty: any non-empty body is taken
    std::uint64_t maxBytes = kMaxListBytes;
    std::chrono::milliseconds timeLimit{0};  // 0: DownloadTimeLimit(maxBytes)
};

// The longest a download may take: an hour for each GB of its size limit, and at
// least 10 minutes. A list (64 MB) gets 10 minutes, a day (1 GB) an hour: far more
// than any working server needs, even at a few hundred KB/s, and far less than the
// days a trickling one would take to reach the size limit.
std::chrono::milliseconds DownloadTimeLimit(std::uint64_t maxBytes);

struct DownloadResult {
    bool ok = false;
    std::string reason;  // why it failed, for "Download failed: <reason>"
    long status = 0;     // the server's final HTTP status, 0 when none came
};

// GETs url over HTTPS, through `transport`, into path. The body lands in a new
// folder beside path (see download_place.h) and replaces path only after a
// successful, non-empty transfer that passes the check: a failure leaves the
// earlier copy exactly as it was, and nothing else behind. What a killed run left
// in that folder more than a day ago is removed first. Never throws.
DownloadResult DownloadToFile(const HttpsTransport& transport, const std::string& url,
                              const std::filesystem::path& path, const DownloadOptions& options = {});

}  // namespace tarvonel
