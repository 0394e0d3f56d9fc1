/*
 * Ranks band names and finds the band of a frequency from one table whose row order is the
 * ranking. BandBefore compares through BandRank, so a name's row decides where it is sorted.
 * BandOfFrequency also searches a second table, whose names have no rank and sort as plain text
 * after the ranked ones.
 */
#include "band_order.h"

#include <array>

#include "common/text_rules.h"

namespace tarvonel {

namespace {

// The amateur bands the RBN reports, lowest frequency first, with the widest edges
// any region gives them, in kHz.
struct Band {
    std::string_view name;
    double lowKhz;
    double highKhz;
};
// The row index is the rank: 2200m is 0, 20m is 7 and 2m is 14. A new row shifts the ranks after
// it.
constexpr std::array<Band, 15> kBandsByFrequency = {{{"2200m", 135.7, 137.8},
                                                     {"630m", 472, 479},
                                                     {"160m", 1800, 2000},
                                                     {"80m", 3500, 4000},
                                                     {"60m", 5250, 5450},
                                                     {"40m", 7000, 7300},
                                                     {"30m", 10100, 10150},
                                                     {"20m", 14000, 14350},
                                                     {"17m", 18068, 18168},
                                                     {"15m", 21000, 21450},
                                                     {"12m", 24890, 24990},
                                                     {"10m", 28000, 29700},
                                                     {"6m", 50000, 54000},
                                                     {"4m", 70000, 71000},
                                                     {"2m", 144000, 148000}}};
// Bands a frequency can name that the order above leaves to text order.
constexpr std::array<Band, 2> kHigherBands = {{{"70cm", 420000, 450000}, {"23cm", 1240000, 1300000}}};

}  // namespace

int BandRank(std::string_view band) {
    for (std::size_t i = 0; i < kBandsByFrequency.size(); ++i)
        if (CompareIgnoringCase(band, kBandsByFrequency[i].name) == 0) return static_cast<int>(i);
    return -1;
}

std::string_view BandOfFrequency(double kHz) {
    // Both edges belong to the band: 7000 and 7300 give 40m, while 7300.1 lies in no row and gives
    // an empty view.
    for (const Band& band : kBandsByFrequency)
        if (kHz >= band.lowKhz && kHz <= band.highKhz) return band.name;
    for (const Band& band : kHigherBands)
        if (kHz >= band.lowKhz && kHz <= band.highKhz) return band.name;
    return {};
}

std::vector<std::string_view> KnownBands() {
    std::vector<std::string_view> names;
    for (const Band& band : kBandsByFrequency) names.push_back(band.name);
    return names;
}

bool BandBefore(std::string_view a, std::string_view b) {
    const int rankA = BandRank(a);
    const int rankB = BandRank(b);
    // Two spellings of one band share a rank, so neither comes before the other.
    if (rankA >= 0 && rankB >= 0) return rankA < rankB;
    if (rankA >= 0 || rankB >= 0) return rankA >= 0;  // a known band before any other name
    // Case counts here, and frequency does not: 23cm goes before 70cm.
    return a < b;
}

}  // namespace tarvonel
