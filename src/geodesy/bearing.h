#pragma once

#include "geodesy/locator.h"

namespace tarvonel {

// -1.0 below zero, +1.0 otherwise (zero and negative zero included).
double SignOf(double x);

// The initial great-circle course from `from` to `to`, in whole degrees 0 to 360
// (the rounding can give 360, which is north like 0). Raises "Floating point
// division by zero", "Invalid floating point operation" or "Floating point
// overflow" where the formula faults, never a silent NaN.
double GridBearing(const LatLon& from, const LatLon& to);

}  // namespace tarvonel
