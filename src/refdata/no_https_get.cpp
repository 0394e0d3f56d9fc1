// The transport of a build without libcurl and OpenSSL: every download fails and
// says why, through the same "Download failed: " line as any other failure.
#include "https_get.h"

namespace tarvonel {

TransferResult HttpsGet(const std::string&, std::FILE*, const HttpsSettings&) {
    return TransferResult{"this build has no HTTPS client", 0};
}

}  // namespace tarvonel
