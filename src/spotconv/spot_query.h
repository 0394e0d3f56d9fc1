#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvonel {

// Which station of a spot line the query's call is. A line names two: field 1 is
// the skimmer that heard (its prefix in field 2), field 6 the station it heard (its
// prefix in field 7).
enum class Side {
    Beacon,  // the call is the skimmer (field 1); its partners are the stations it heard
    Heard,   // the call is the station heard (field 6); its partners are the skimmers
};

// What one reading of the spot inputs keeps.
struct SpotQuery {
    Side side = Side::Beacon;
    std::vector<std::string> calls;  // one call, or the two of a comparison; compared exactly
    bool everyLine = false;          // also hand every line to the sinks (who was listening)
};

// The field that holds the call, the partner and the partner's prefix, counted from 1.
inline int CallField(Side side) { return side == Side::Beacon ? 1 : 6; }
inline int PartnerField(Side side) { return side == Side::Beacon ? 6 : 1; }

// The index in `query.calls` of the call this line is a spot of, or -1.
int MatchingCall(std::string_view line, const SpotQuery& query);

// "beacon" or "heard", as the command line and messages name a side.
std::string_view SideName(Side side);

}  // namespace tarvonel
