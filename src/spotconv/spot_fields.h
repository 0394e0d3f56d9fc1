#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvonel {

// Values read from the fields of an RBN spot line:
// callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode

// Field 11 as seconds since 1970 UTC when it is exactly "YYYY-MM-DD HH:MM:SS"
// (ParseUtcTime), or that followed by "+00" as the archive wrote it in early 2009
// (the offset from UTC, always zero); nothing for the header, the zips' closing
// "(N rows)" line, an older date form or a damaged line.
std::optional<std::int64_t> SpotTime(std::string_view field11);

// True for a field 11 of 22 characters ending in "+00".
bool HasUtcSuffix(std::string_view field11);

// Field 10, the SNR in dB, when it reads as a number.
std::optional<double> SpotSnr(std::string_view field10);

// A line that looks like an RBN spot: at least 11 comma-separated fields, field 11
// starting with a date ("YYYY-MM-DD" or the older "DD-MMM-YY").
bool LooksLikeSpotLine(std::string_view line);

}  // namespace tarvonel
