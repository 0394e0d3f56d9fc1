#pragma once

#include <string>
#include <string_view>

namespace tarvonel {

// -1.0 below zero, +1.0 otherwise (zero and negative zero included).
double SignOf(double x);

// The initial great-circle course, in whole degrees 0 to 360 as a number text, from
// the south-west corner of `refGrid` to the point given by two number texts
// (latitude first, east-positive longitude). Raises the conversion error for a text
// that does not read (the latitude is read first), and "Floating point division by
// zero" or "Invalid floating point operation" where the formula faults.
std::string GridBearing(std::string_view refGrid, std::string_view latText, std::string_view lonText);

}  // namespace tarvonel
