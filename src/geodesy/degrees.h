#pragma once

#include <string_view>

namespace tarvonel {

// A latitude or longitude in decimal degrees, read from text as every number is
// read (ParseNumber), and refused where it names no place on the globe: a latitude
// of 999 or a longitude of 1e308 would still give a bearing, and a wrong one. Each
// raises "'<text>' is not a valid floating point value" or "Latitude 999 is outside
// -90..90" ("Longitude ... -180..180"), the text trimmed.
double LatitudeDegrees(std::string_view text);
double LongitudeDegrees(std::string_view text);

}  // namespace tarvonel
