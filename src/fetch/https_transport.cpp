#include "https_transport.h"

namespace tarvonel {

HttpsTransport NoHttpsTransport() {
    // Through the same "Download failed: " line as any other failure.
    return [](const std::string&, std::FILE*, const HttpsSettings&) {
        return TransferResult{"this build has no HTTPS client", 0};
    };
}

}  // namespace tarvonel
