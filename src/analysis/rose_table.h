#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/spot_tally.h"

namespace tarvonel {

inline constexpr int kDefaultSectorDegrees = 10;

// One row of the bearing rose: the spots of one band (or "all") whose bearing
// falls in [from, to), or, with no `from`, the spots without a bearing.
struct RoseRow {
    std::string band;
    std::optional<int> from;  // none: the row of spots without a bearing
    int to = 0;
    int spots = 0;
    int partners = 0;                 // distinct partner calls
    std::optional<double> medianDb;   // none when no spot has a numeric SNR
    std::optional<double> maxDb;
};

// Raises "Sector size must divide 360 (got S)" unless 1 <= S <= 360 divides 360.
void CheckSectorDegrees(int sectorDegrees);

// The sector a whole degree of 0 to 359 (DegreeOf) falls in.
int SectorStart(int degree, int sectorDegrees);

// The rose: rows ordered by band (frequency order), then `from`, the bearing-less
// row last; sectors without a spot are left out. Without `byBand` the band is "all".
std::vector<RoseRow> BuildRoseTable(const SpotTally& tally, int sectorDegrees, bool byBand);

// "band,from,to,spots,partners,median_db,max_db" and one line per row, LF ends.
// The median is written with at most one decimal.
std::string RoseTableCsv(const std::vector<RoseRow>& rows);

}  // namespace tarvonel
