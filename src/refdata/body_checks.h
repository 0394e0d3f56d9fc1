#pragma once

#include <filesystem>
#include <string>

namespace tarvonel {

// Whether a downloaded body plausibly is the file asked for, so that a web page, an
// error text or junk answered with 200 never replaces a good file. Each gives empty
// text when the body passes, otherwise the reason the user reads after
// "Download failed: ".

// Text whose first line is an entity header (eight fields, each ended by ':') and
// that the conversion takes whole (ReadCtyTable): its refusal is the reason, as it
// stands.
std::string CtyDatProblem(const std::filesystem::path& body);
// Text lines "call,grid,...".
std::string CallsProblem(const std::filesystem::path& body);
// Text lines "call,latitude,longitude,grid" with numbers in fields 2 and 3; blank
// lines are left to the build, which names them.
std::string VkInfoProblem(const std::filesystem::path& body);

}  // namespace tarvonel
