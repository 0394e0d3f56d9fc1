#pragma once

#include <string>
#include <string_view>

namespace tarvonel {

// How every number (coordinates, bearings) is written as text and read back. The
// decimal separator is always ".", whatever the locale: every reference file is
// published with ".".

// General form, at most 15 significant digits, no trailing zeros; exponent form
// ("1.5E-5", "2E20") only below 0.0001 in magnitude or with more than 15 whole digits.
// Every finite double gives a text that ParseNumber reads back: a magnitude that
// would round past the largest double is written as 1.79769313486231E308.
std::string FormatNumber(double value);

// Optional spaces around, optional sign, digits with an optional "." and fraction,
// an optional exponent. Anything else raises "'%s' is not a valid floating point value".
double ParseNumber(std::string_view text);

// The value a number text of 15 significant digits reads back as. Coordinates that
// the system has always passed between its parts as number texts (a locator's
// corner, a country's position) are rounded by this, and only by this, so that a
// bearing is the same whether its inputs travelled as numbers or as text.
double RoundTo15Digits(double value);

}  // namespace tarvonel
