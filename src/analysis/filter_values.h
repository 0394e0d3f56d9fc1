#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/app_error.h"
#include "spotconv/spot_filter.h"
#include "spotconv/spot_query.h"

namespace tarvonel {

// A filter value that names nothing; its text lists what is accepted. The command
// line makes it a usage error, the window a message.
class FilterValueError : public AppError {
public:
    using AppError::AppError;
};

// What each filter accepts, for the lists in messages and the window's check boxes.
std::vector<std::string> FilterBands();       // 2200m ... 2m
std::vector<std::string> FilterModes();       // CW, RTTY, ...
std::vector<std::string> FilterTypes();       // CQ, DX, BEACON, NCDXF B
std::vector<std::string> FilterContinents();  // EU, NA, SA, AS, AF, OC, AN

// The values of a comma-separated list (trimmed, empty items dropped), each turned
// into the name the data spells: a band in any letter case, with or without its
// "m" or a space ("20", "20 M" are 20m); modes, types and continents in any case.
// `option` names the option in the error ("--band").
std::vector<std::string> ParseBands(std::string_view list, std::string_view option = "--band");
std::vector<std::string> ParseModes(std::string_view list);
std::vector<std::string> ParseTypes(std::string_view list);
std::vector<std::string> ParseContinents(std::string_view list, std::string_view option);
// Calls as given, trimmed; at least one.
std::vector<std::string> ParseCalls(std::string_view list, std::string_view option);

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM" UTC; the first second of that day or minute
// for --from, the last one for --to (a date alone in --to is the end of that day).
std::int64_t ParseFromTime(std::string_view text);
std::int64_t ParseToTime(std::string_view text);
// "18-22" (18:00 to 22:59), "22-2" (wraps past midnight) or one hour "7".
SpotFilter::Hours ParseHours(std::string_view text);
double ParseMinSnr(std::string_view text);

// The filters as typed, each as its command line option takes it (--band "20m,40m",
// --hours "18-22"...); an empty text: that filter not given.
struct FilterTexts {
    std::string bands, modes, types, from, to, hours, deConts, dxConts, skimmers, partners, minSnr;
};

// The filter the texts choose for a reading of `side`: the one rule of the command
// line's options and the window's filter bar. Raises FilterValueError for a value
// that names nothing, for skimmers on the beacon side (the skimmer is the call
// itself there) or stations heard on the heard side, and for a --from after --to.
SpotFilter ParseFilter(const FilterTexts& texts, Side side);

}  // namespace tarvonel
