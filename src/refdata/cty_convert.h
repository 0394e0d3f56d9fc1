#pragma once

#include <filesystem>
#include <string_view>

namespace tarvonel {

// Converts dataFolder/cty.dat into dataFolder/ctybasic.txt. Returns the number of
// lines written. A cty.dat that is plainly no country file is refused, naming the
// file and line, and ctybasic.txt stays as it was: an empty line, a control
// character other than TAB, a header line that is no entity header, or a file
// without any entity header.
std::size_t ConvertCtyFile(const std::filesystem::path& dataFolder);

// True when `line` can be an entity header of cty.dat: it does not begin with a
// space and has at least the 8 ":"-separated fields the conversion reads.
bool IsCtyEntityHeader(std::string_view line);

}  // namespace tarvonel
