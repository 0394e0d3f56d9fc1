#pragma once

#include "fetch/https_transport.h"

namespace tarvonel {

// The HTTPS module's table of entry points, and where to find it: libcurl's GET
// for a program that loads libcurl and the TLS libraries only when it downloads.
// Built with this program, from the same sources, so C++ types cross.
struct HttpsEntries {
    TransferResult (*get)(const std::string& url, std::FILE* body, const HttpsSettings& settings);
};
inline constexpr char kHttpsModule[] = "tarvonel-https";
inline constexpr char kHttpsEntriesSymbol[] = "TarvonelHttpsEntries";

}  // namespace tarvonel
