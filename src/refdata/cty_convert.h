#pragma once

#include <filesystem>

namespace tarvonel {

// Converts dataFolder/cty.dat into dataFolder/ctybasic.txt. Returns the number of
// lines written.
std::size_t ConvertCtyFile(const std::filesystem::path& dataFolder);

}  // namespace tarvonel
