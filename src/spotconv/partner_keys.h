#pragma once

#include <optional>
#include <string_view>

#include "geodesy/locator.h"

namespace tarvonel {

// What a partner lookup reads from the two tables: the skim key rules, and the
// positions the table lines hold.
namespace skimkey {
// A key equal to the beacon call becomes four spaces: a skim line for the beacon
// itself must never give the beacon's own spots a bearing.
std::string_view FourSpaceRule(std::string_view key, std::string_view beaconCall);
// First `n` characters (all of a shorter text).
inline std::string_view Head(std::string_view text, std::size_t n) { return text.substr(0, n); }
// The digit rule of the last skim step: a third character that is not a digit is cut.
std::string_view DigitRule(std::string_view key);
}  // namespace skimkey

// The coordinates of one ctybasic.txt line, "{" latitude "^" west-positive
// longitude "}", read from the line's last comma-separated field (a country name
// may hold a comma), as an east-positive point rounded to 15 significant digits.
// Raises the conversion error for a text that does not read (latitude first).
LatLon CountryPoint(std::string_view countryLine);

// The south-west corner of a skim.txt line's square (field 2), or nothing when the
// field is too short to name one.
std::optional<LatLon> SkimPoint(std::string_view skimLine);

}  // namespace tarvonel
