#include "band_order.h"

#include <array>

#include "common/text_rules.h"

namespace tarvonel {

namespace {

// The amateur bands the RBN reports, lowest frequency first.
constexpr std::array<std::string_view, 15> kBandsByFrequency = {
    "2200m", "630m", "160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m", "6m", "4m", "2m"};

}  // namespace

int BandRank(std::string_view band) {
    for (std::size_t i = 0; i < kBandsByFrequency.size(); ++i)
        if (CompareIgnoringCase(band, kBandsByFrequency[i]) == 0) return static_cast<int>(i);
    return -1;
}

std::vector<std::string_view> KnownBands() { return {kBandsByFrequency.begin(), kBandsByFrequency.end()}; }

bool BandBefore(std::string_view a, std::string_view b) {
    const int rankA = BandRank(a);
    const int rankB = BandRank(b);
    if (rankA >= 0 && rankB >= 0) return rankA < rankB;
    if (rankA >= 0 || rankB >= 0) return rankA >= 0;  // a known band before any other name
    return a < b;
}

}  // namespace tarvonel
