// What the window downloads with: libcurl's transport where the build has it.
#include "curl_transport.h"

namespace tarvonel {

HttpsTransport LinkedHttpsTransport() {
#if TARVONEL_HTTPS
    return CurlTransport();
#else
    return NoHttpsTransport();
#endif
}

}  // namespace tarvonel
