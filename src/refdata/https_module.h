#pragma once

#include "refdata/https_get.h"

namespace tarvonel {

// The HTTPS module's table of entry points, and where to find it: libcurl's
// HttpsGet for a program that loads libcurl and the TLS libraries only when it
// downloads. Built with this program, from the same sources, so C++ types cross.
struct HttpsEntries {
    decltype(&HttpsGet) get;
};
inline constexpr char kHttpsModule[] = "tarvonel-https";
inline constexpr char kHttpsEntriesSymbol[] = "TarvonelHttpsEntries";

}  // namespace tarvonel
