#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tarvonel {

// A PEM file of certificate authorities is a few KB; the system's whole bundle is
// about 200 KB. A larger file is no CA file, and reading it whole would cost memory
// for nothing.
inline constexpr std::uintmax_t kLargestCaFile = 4'000'000;

// The bytes of the extra CA file (--cacert), whatever TLS library then reads the
// certificates from them. Only a regular file of at most kLargestCaFile bytes is
// taken: a FIFO would block the download for ever and a folder would read as an
// empty file. Empty text when `pem` holds the file, otherwise why it was not read.
std::string ReadCaFile(const std::filesystem::path& path, std::string& pem);

}  // namespace tarvonel
