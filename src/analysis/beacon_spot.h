#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "spotconv/bearing_index.h"

namespace tarvonel {

// What the pictures need of one kept, converted spot line of the beacon.
struct BeaconSpot {
    std::string band;            // field 5, as written in the file
    std::string partner;         // field 6, the other station
    std::string date;            // field 11, as the conversion rewrote it (DD/MM/YYYY ...)
    std::optional<double> snr;   // field 10, when it is a number
    std::optional<int> bearing;  // the whole-degree bearing appended, 0 to 360
    PartnerFix fix;              // where that bearing was taken to
};

// The spot of a converted line and the fix its bearing came from.
BeaconSpot ReadBeaconSpot(std::string_view convertedLine, PartnerFix fix);

// The date of a converted spot as text that sorts in time order:
// "DD/MM/YYYY HH:MM:SS" -> "YYYY-MM-DD HH:MM:SS"; other forms are returned unchanged.
std::string SortableDate(std::string_view date);

}  // namespace tarvonel
