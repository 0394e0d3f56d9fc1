#pragma once

#include <filesystem>
#include <string>

namespace tarvonel {

struct DownloadOptions {
    std::filesystem::path extraCaFile;  // trusted besides the system's authorities (tests, mirrors)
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
