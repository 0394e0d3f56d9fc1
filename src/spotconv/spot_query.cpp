#include "spot_query.h"

#include "common/extract_field.h"

namespace tarvonel {

int MatchingCall(std::string_view line, const SpotQuery& query) {
    const std::string_view field = ExtractFieldView(line, ',', CallField(query.side));
    for (std::size_t i = 0; i < query.calls.size(); ++i) {
        const std::string& call = query.calls[i];
        // A call holding a comma can equal no field. On the heard side an empty call
        // would match every line too short to have a field 6: it matches none.
        if (field != call || call.find(',') != std::string::npos) continue;
        if (call.empty() && query.side == Side::Heard) continue;
        return static_cast<int>(i);
    }
    return -1;
}

std::string_view SideName(Side side) { return side == Side::Beacon ? "beacon" : "heard"; }

}  // namespace tarvonel
