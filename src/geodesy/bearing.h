#pragma once

#include <string>
#include <string_view>

#include "geodesy/locator.h"

namespace tarvonel {

// -1.0 below zero, +1.0 otherwise (zero and negative zero included).
double SignOf(double x);

// The initial great-circle course from `from` to `to`, in whole degrees 0 to 360
// (the rounding can give 360, which is north like 0). Raises "Floating point
// division by zero", "Invalid floating point operation" or "Floating point
// overflow" where the formula faults, never a silent NaN.
double GridBearing(const LatLon& from, const LatLon& to);

// The bearing as the tables and outputs write it: GridBearing as a number text.
std::string GridBearingText(const LatLon& from, const LatLon& to);

// The bearing text from `from` to the point LocatorToLatLon gives for `locator`:
// how skim.txt gets the bearing of a row that names its station by a grid square.
// Whatever reads skim.txt's bearings back against a grid uses this same rule.
std::string LocatorBearingText(const LatLon& from, std::string_view locator);

// What stands for a missing bearing where a whole degree is kept.
inline constexpr int kNoBearing = -1;

// The whole degree, 0 to 359, of a bearing text as the tables and outputs write it
// (360, which the rounding can give, is north like 0); kNoBearing for an empty text
// or one that is no whole number.
int DegreeOf(std::string_view bearing);

}  // namespace tarvonel
