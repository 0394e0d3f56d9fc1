#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace tarvonel {

// Writes the body of an https URL to `body`: empty text on success, otherwise why
// it failed. Never throws.
using HttpsTransport =
    std::function<std::string(const std::string& url, std::FILE* body, const std::filesystem::path& extraCaFile)>;

struct DownloadOptions {
    std::filesystem::path extraCaFile;  // trusted besides the system's authorities (tests, mirrors)
    HttpsTransport transport = {};      // empty: the built-in HTTPS client (HttpsGet)
};

struct DownloadResult {
    bool ok = false;
    std::string reason;  // why it failed, for "Download failed: <reason>"
};

// GETs url over HTTPS into path. The body lands in a temporary file beside path and
// replaces path only after a successful, non-empty transfer: a failure leaves the
// earlier copy exactly as it was. Never throws.
DownloadResult DownloadToFile(const std::string& url, const std::filesystem::path& path,
                              const DownloadOptions& options = {});

// Clears the file's attributes (read-only and the rest), then deletes it.
bool ForceDeleteFile(const std::filesystem::path& path);

}  // namespace tarvonel
