#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "spotconv/spot_query.h"

namespace tarvonel {

// What the title of a picture over days says: whose spots, from which side and
// grid, over which span.
struct SpanCaption {
    std::string call;
    std::string side;       // "beacon" or "heard" (SideName)
    std::string grid;
    std::string firstTime;  // "YYYY-MM-DD HH:MM" UTC; empty without a dated line
    std::string lastTime;
    std::size_t days = 0;   // distinct UTC dates read
    std::uint64_t spots = 0;
    std::string filters;    // the filters in force (SpotFilter::Description); empty: none
};

SpanCaption MakeSpanCaption(std::string call, Side side, std::string grid, std::optional<std::int64_t> firstTime,
                            std::optional<std::int64_t> lastTime, std::size_t days, std::uint64_t spots);

}  // namespace tarvonel
