#pragma once

#include <string_view>

namespace tarvonel {

// A point on the earth in decimal degrees.
struct LatLon {
    double lat = 0.0;  // north positive
    double lon = 0.0;  // east positive
};

// The south-west corner of the Maidenhead square or subsquare a locator names,
// rounded to 15 significant digits (RoundTo15Digits), the precision at which the
// system has always handed a corner on. Only the first six characters count; fewer
// than four give 0, 0. No character is range checked. A fifth character "A" raises
// a negative whole-degree part by one degree. A five-character locator has a
// latitude subsquare of 0.
LatLon LocatorToLatLon(std::string_view locator);

}  // namespace tarvonel
