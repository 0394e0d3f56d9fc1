#pragma once

#include <string>
#include <string_view>

namespace tarvonel {

// Bands in frequency order, lowest first: 2200m, 630m, 160m, 80m, 60m, 40m, 30m,
// 20m, 17m, 15m, 12m, 10m, 6m, 4m, 2m, then any other name in text order. Names
// are matched ignoring case ("20M" is 20m).
bool BandBefore(std::string_view a, std::string_view b);

// The name by which two spellings of one band are one ("20M", "20m": "20m").
std::string BandKey(std::string_view band);

}  // namespace tarvonel
