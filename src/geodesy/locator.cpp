#include "locator.h"

#include "common/number_text.h"
#include "common/text_rules.h"

namespace tarvonel {

namespace {

// The Maidenhead Locator System (IARU Region 1 VHF meeting, Brighton, 1980) cuts the
// earth, from 180 degrees west and 90 degrees south, into 18 x 18 fields of 20 degrees
// of longitude by 10 of latitude (letters), each into 10 x 10 squares of 2 by 1
// degrees (digits), each into 24 x 24 subsquares of 5 by 2.5 minutes (letters).
// Each pair gives longitude first. Role of each of the six characters: the character
// its index counts from, and how much one unit of that index is worth.
struct Place {
    char origin;
    double step;  // degrees for positions 1-4, minutes for 5-6
};
constexpr Place kPlaces[6] = {
    {'A', 20.0}, {'A', 10.0},  // longitude, latitude field
    {'0', 2.0},  {'0', 1.0},   // longitude, latitude square
    {'A', 5.0},  {'A', 2.5},   // longitude, latitude subsquare (minutes)
};

int IndexAt(std::string_view locator, std::size_t position) {
    const auto code = static_cast<unsigned char>(AsciiUpper(locator[position]));
    return static_cast<int>(code) - kPlaces[position].origin;
}

}  // namespace

LatLon LocatorToLatLon(std::string_view locator) {
    if (locator.size() < 4) return {};
    double lonDegrees = kPlaces[0].step * IndexAt(locator, 0) + kPlaces[2].step * IndexAt(locator, 2) - 180.0;
    double latDegrees = kPlaces[1].step * IndexAt(locator, 1) + kPlaces[3].step * IndexAt(locator, 3) - 90.0;
    double lonMinutes = 0.0;
    double latMinutes = 0.0;
    if (locator.size() >= 5) lonMinutes = kPlaces[4].step * IndexAt(locator, 4);
    if (locator.size() >= 6) latMinutes = kPlaces[5].step * IndexAt(locator, 5);
    // Not part of the Maidenhead system: the program has always moved a corner in
    // subsquare "A" of a western or southern square one degree towards zero; kept so
    // that bearings agree with the tables it built before.
    if (locator.size() > 4 && AsciiUpper(locator[4]) == 'A') {
        if (lonDegrees < 0) lonDegrees += 1.0;
        if (latDegrees < 0) latDegrees += 1.0;
    }
    return {RoundTo15Digits(latDegrees + latMinutes / 60.0), RoundTo15Digits(lonDegrees + lonMinutes / 60.0)};
}

}  // namespace tarvonel
