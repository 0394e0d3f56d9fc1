#pragma once

#include <string_view>

namespace tarvonel {

struct LatLon {
    double lat = 0.0;  // degrees, north positive
    double lon = 0.0;  // degrees, east positive
};

// The south-west corner of the Maidenhead square or subsquare a locator names. Only
// the first six characters count; fewer than four give 0, 0. No character is range
// checked. A fifth character "A" raises a negative whole-degree part by one degree.
// A five-character locator has a latitude subsquare of 0.
LatLon LocatorToLatLon(std::string_view locator);

}  // namespace tarvonel
