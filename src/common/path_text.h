#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvonel {

// Paths and text meet only here. Message text is UTF-8 on every system, so a path
// becomes text through u8string() and text becomes a path through a char8_t string:
// a narrow std::string given to std::filesystem::path is read in the local code page
// on Windows and garbles every name outside ASCII.
std::string PathText(const std::filesystem::path& path);
std::filesystem::path PathFromText(std::string_view utf8);

}  // namespace tarvonel
