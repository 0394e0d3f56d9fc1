#pragma once

#include <string_view>
#include <vector>

namespace tarvonel {

// Bands in order of frequency: 2200m, 630m, 160m, 80m, 60m, 40m, 30m, 20m, 17m, 15m,
// 12m, 10m, 6m, 4m, 2m (these names matched ignoring case), then any other name in
// text order. Every list of bands the program shows follows it.
bool BandBefore(std::string_view a, std::string_view b);

// The place of a known band in that order (0 for 2200m), or -1 for any other name.
int BandRank(std::string_view band);

// The band a frequency in kHz lies in, named as above; empty outside every band.
std::string_view BandOfFrequency(double kHz);
// The known bands' names in that order ("2200m" first).
std::vector<std::string_view> KnownBands();

}  // namespace tarvonel
