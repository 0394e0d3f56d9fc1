#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/line_list.h"

namespace tarvonel {

// Converts dataFolder/cty.dat into dataFolder/ctybasic.txt. Returns the number of
// lines written. A cty.dat that is plainly no country file is refused, naming the
// file and line, and ctybasic.txt stays as it was: an empty line, a control
// character other than TAB, a header line that is no entity header, a file without
// any entity header, an alias list that the end of the file cuts off before its
// ";" (a file cut short), or CR line ends.
std::size_t ConvertCtyFile(const std::filesystem::path& dataFolder);

// The table the conversion makes of the cty.dat at `ctyFile`, with every refusal of
// ConvertCtyFile, its errors naming the file as `shownAs`: what the conversion and
// the download's check of a new cty.dat both read.
LineList ReadCtyTable(const std::filesystem::path& ctyFile, const std::string& shownAs);

// True when `line` can be an entity header of cty.dat: it does not begin with a
// space and has at least the 8 ":"-separated fields the conversion reads.
bool IsCtyEntityHeader(std::string_view line);

}  // namespace tarvonel
