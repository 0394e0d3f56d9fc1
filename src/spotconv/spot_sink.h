#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "spotconv/bearing_tables.h"

namespace tarvonel {

// One kept spot, as the road hands it to the sinks: the line and the values every
// analysis needs, read once.
struct KeptSpot {
    std::string_view line;             // as read, without its line end
    int call = 0;                      // index of the query's call it is a spot of
    std::string_view band;             // field 5, as written
    std::string_view partner;          // the other station: field 6, or field 1 on the heard side
    std::optional<double> snr;         // field 10, when it is a number
    std::optional<std::int64_t> time;  // field 11 in seconds since 1970 UTC, when it is a valid time
    const PartnerFix& fix;             // the partner's bearing (empty when none), its source and position
    std::uintmax_t bytesRead = 0;      // bytes of the input read when the line was found
};

// Any line of the input, for a query that asks for every line: who was listening.
struct ListeningLine {
    std::string_view skimmer;          // field 1
    std::string_view band;             // field 5
    std::optional<std::int64_t> time;  // field 11, as in KeptSpot
    const PartnerFix& skimmerFix;      // the skimmer's bearing, by the heard side's lookup
};

struct ConversionCounts {
    std::size_t linesRead = 0;  // lines of the input, header included
    std::size_t kept = 0;       // lines that are spots of the query's calls
    std::size_t bearings = 0;   // kept lines whose partner got a bearing

    ConversionCounts& operator+=(const ConversionCounts& other);
};

// Where the lines of one input go. One sink per input; it sees that input's lines
// in file order, always from the one thread reading that input.
class SpotSink {
public:
    virtual ~SpotSink() = default;
    virtual void Keep(const KeptSpot& spot) = 0;
    // Every line, kept or not, before Keep; only when the query asks for every line.
    virtual void Listen(const ListeningLine& /*line*/) {}
    // After the input's last line; not called when the input failed. May raise,
    // which fails the input.
    virtual void Finish(const ConversionCounts& /*counts*/) {}
};

}  // namespace tarvonel
