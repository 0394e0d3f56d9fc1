#pragma once

#include <filesystem>
#include <string>

namespace tarvonel {

// Why nothing may be written at `target`, or empty text: an existing entry that is
// no regular file (a folder, a device, a named pipe, a socket; a link is followed),
// or a place among the system's devices (/dev), where a new name could become one.
std::string TargetProblem(const std::filesystem::path& target);

}  // namespace tarvonel
