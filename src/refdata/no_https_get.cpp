// The transport of a build without libcurl and OpenSSL: every download fails and
// says why, through the same "Download failed: " line as any other failure.
#include "https_get.h"

namespace tarvonel {

std::string HttpsGet(const std::string&, std::FILE*, const std::filesystem::path&) {
    return "this build has no HTTPS client";
}

}  // namespace tarvonel
