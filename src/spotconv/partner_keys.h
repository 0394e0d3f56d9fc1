#pragma once

#include <string>
#include <string_view>

#include "common/line_list.h"

namespace tarvonel {

// The bearing text of a kept spot line's partner (field 6, prefix field 7), or empty
// text when none is found: five searches through the skim table, from the exact
// call to looser prefix matches, then the country table. The first line, in list
// order, that yields a non-empty bearing wins. This is the plain sequential form of
// the rule; a conversion run uses BearingIndex, which answers the same faster.
std::string LookupBearing(std::string_view spotLine, std::string_view beaconCall, std::string_view refGrid,
                          const LineList& skimList, const LineList& countryList);

// The bearing from the reference grid to the coordinates of one ctybasic.txt line,
// "{" latitude "^" west-positive longitude "}", read from the line's last
// comma-separated field (a country name may hold a comma).
std::string CountryBearing(std::string_view countryLine, std::string_view refGrid);

// The skim key rules shared by the sequential search and the index.
namespace skimkey {
// A key equal to the beacon call becomes four spaces: a skim line for the beacon
// itself must never give the beacon's own spots a bearing.
std::string_view FourSpaceRule(std::string_view key, std::string_view beaconCall);
// First `n` characters (all of a shorter text).
inline std::string_view Head(std::string_view text, std::size_t n) { return text.substr(0, n); }
// The digit rule of the last skim step: a third character that is not a digit is cut.
std::string_view DigitRule(std::string_view key);
}  // namespace skimkey

}  // namespace tarvonel
