#pragma once

#include <filesystem>
#include <string>

namespace tarvonel {

// Whether a downloaded day plausibly is a zip, so that a web page, an error text or
// junk answered with 200 never replaces a good day. Empty text when the body
// passes, otherwise the reason the user reads after "Download failed: ".
std::string DayZipProblem(const std::filesystem::path& body);

}  // namespace tarvonel
