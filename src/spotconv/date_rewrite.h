#pragma once

#include <string>
#include <string_view>

namespace tarvonel {

// The day/month/year form of a spot date, chosen by length alone (separators are
// never checked): 9 "DD-MMM-YY", 10 "YYYY-MM-DD", 19 "YYYY-MM-DD HH:MM:SS".
// Any other length is returned unchanged. An unknown month abbreviation is kept,
// upper-cased, in place of the month number.
std::string RewriteDate(std::string_view date);

// Every occurrence of `from` in `text`, compared ignoring case, replaced by `to`.
// An empty `from` replaces nothing.
std::string ReplaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to);

// A kept spot line with the date of field 11 rewritten wherever it stands in the line.
std::string RewriteSpotDate(std::string_view line);

}  // namespace tarvonel
