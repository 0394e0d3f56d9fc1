#pragma once

#include "fetch/https_transport.h"

namespace tarvonel {

// libcurl's GET, with OpenSSL (tarvonel_https, in a build with TARVONEL_HTTPS):
// https only, redirects included; the peer and its name verified; TLS 1.2 only or
// 1.2 and newer as the settings say; no proxy, credentials or cookies.
TransferResult CurlGet(const std::string& url, std::FILE* body, const HttpsSettings& settings);
HttpsTransport CurlTransport();

// The transport linked into a program with tarvonel_https: libcurl's, or
// NoHttpsTransport() in a build without TARVONEL_HTTPS.
HttpsTransport LinkedHttpsTransport();

}  // namespace tarvonel
