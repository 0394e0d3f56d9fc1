#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace tarvonel {

// The TLS versions a download accepts.
enum class TlsVersions {
    Only12,     // the reference lists: their servers are known to speak it
    From12,     // TLS 1.2 or newer
};

// Bytes of the body received so far, and the size the server announced (0 when it
// announced none).
using TransferProgress = std::function<void(std::uint64_t received, std::uint64_t expected)>;

struct HttpsSettings {
    std::filesystem::path extraCaFile;  // trusted besides the system's authorities
    TlsVersions tls = TlsVersions::Only12;
    TransferProgress progress{};        // may be empty
    // The largest body taken (0: no limit). An answer announcing more is refused
    // before its body, and a body growing past it without an announcement is
    // stopped there; nothing past the limit is written.
    std::uint64_t maxBytes = 0;
    // The longest a whole transfer may take, from the first connection to the last
    // byte (0: no limit). A server trickling just above the slowest speed would
    // otherwise hold a command for days.
    std::chrono::milliseconds timeLimit{0};
};

struct TransferResult {
    std::string failure;  // empty on success, otherwise why the transfer failed
    long status = 0;      // the final HTTP status, 0 when no answer came
};

// One GET of an https URL with the settings every download uses, the body of the
// final answer written to `body`; never throws. The downloads are handed one:
// libcurl's (CurlTransport, or the same loaded from the tarvonel-https module),
// NoHttpsTransport in a build without an HTTPS client, a stand-in in tests.
using HttpsTransport =
    std::function<TransferResult(const std::string& url, std::FILE* body, const HttpsSettings& settings)>;

// The transport of a build without libcurl and OpenSSL: every download fails with
// "this build has no HTTPS client".
HttpsTransport NoHttpsTransport();

// A transfer that averages less than this many bytes a second over this many
// seconds is given up: a trickling server must not hold a command for days.
inline constexpr long kSlowestBytesPerSecond = 1024;
inline constexpr long kSlowestSeconds = 60;

// The reason the user reads for a transfer that was too slow.
inline std::string TooSlowReason() {
    return "the server sent less than " + std::to_string(kSlowestBytesPerSecond / 1024) + " KB/s for " +
           std::to_string(kSlowestSeconds) + " seconds";
}

// The reason the user reads for a transfer that ran past its time limit:
// "the download took longer than its limit of 10 minutes". Inline, as TooSlowReason,
// for the HTTPS module, which holds the transport without the rest of the fetch.
inline std::string TooLongReason(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    const auto in = [ms](long long unit, const char* one, const char* many) {
        const long long count = ms / unit;
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    const std::string text = ms % 3'600'000 == 0 ? in(3'600'000, "hour", "hours")
                             : ms % 60'000 == 0  ? in(60'000, "minute", "minutes")
                             : ms % 1'000 == 0   ? in(1'000, "second", "seconds")
                                                 : std::to_string(ms) + " ms";
    return "the download took longer than its limit of " + text;
}

}  // namespace tarvonel
