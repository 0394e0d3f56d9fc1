#include "band_order.h"

#include <array>

#include "common/text_rules.h"

namespace tarvonel {

namespace {

// The amateur bands the RBN reports, lowest frequency first.
constexpr std::array<std::string_view, 15> kBands = {"2200m", "630m", "160m", "80m", "60m", "40m", "30m", "20m",
                                                     "17m",   "15m",  "12m",  "10m", "6m",  "4m",  "2m"};

// The band's place in kBands, or kBands.size() for any other name.
std::size_t Rank(std::string_view band) {
    for (std::size_t i = 0; i < kBands.size(); ++i) {
        if (band.size() == kBands[i].size() && CompareIgnoringCase(band, kBands[i]) == 0) return i;
    }
    return kBands.size();
}

}  // namespace

bool BandBefore(std::string_view a, std::string_view b) {
    const std::size_t ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb;
    return ra == kBands.size() && CompareIgnoringCase(a, b) < 0;
}

std::string BandKey(std::string_view band) {
    std::string key(band);
    for (char& c : key) c = AsciiLower(c);
    return key;
}

}  // namespace tarvonel
