#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace tarvonel {

// One GET of an https URL with the settings every reference download uses, the body
// of the final answer written to `body`. Returns empty text on success, otherwise
// why the transfer failed. Never throws.
std::string HttpsGet(const std::string& url, std::FILE* body, const std::filesystem::path& extraCaFile);

}  // namespace tarvonel
