#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/line_list.h"

namespace tarvonel {

// The archive's header line, as the recorder writes it and every spot file has it.
inline constexpr std::string_view kArchiveHeader =
    "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode";

// The archive line (13 fields, no line end) of one line of the live feed, such as
//   DX de EA5WU-#:     7018.3  RW1M         CW    19 dB  18 WPM  CQ      2259Z
// or nothing when the line is no spot (a greeting, a count, a keepalive, junk).
// The line is read by tokens, not columns: a long skimmer call runs into the
// frequency ("DX de JI1HFJ-#:1294068.2"). The skimmer's "-#" is dropped ("KM3T-2-#"
// is written "KM3T-2"); FT8 and FT4 lines have no speed, and a locator may follow
// "dB". The feed gives only the minute: the date is the UTC day, of the three around
// `nowUtc` (seconds since 1970), that puts the line's time nearest to it, so a 2359Z
// line read just after midnight belongs to the day before. Prefixes and continents
// come from `country`, the sorted ctybasic.txt list (CountryOfCall).
std::optional<std::string> ArchiveLineOfFeed(std::string_view line, const LineList& country, std::int64_t nowUtc);

}  // namespace tarvonel
