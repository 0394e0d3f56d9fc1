// The HTTPS module: libcurl's transport, for a program that loads it at its first download.
#include "common/loadable_module.h"
#include "fetch/curl_transport.h"
#include "fetch/https_module.h"

TARVONEL_MODULE_EXPORT const tarvonel::HttpsEntries* TarvonelHttpsEntries() {
    static const tarvonel::HttpsEntries entries{&tarvonel::CurlGet};
    return &entries;
}
