/*
 * Folds a tally's cells, one per band and whole degree, into one row per band and sector, and
 * writes such rows as CSV. BuildRoseTable goes over the tally twice: the cells give spots and
 * SNRs, the partners give the distinct calls. Both passes build the same (band place, sector) key,
 * so their figures meet in one group, and the ordered map of groups sets the order of the rows.
 */
#include "rose_table.h"

#include <cmath>
#include <map>
#include <set>

#include "common/app_error.h"
#include "common/number_text.h"

namespace tarvonel {

namespace {

constexpr int kNoSector = 1000;  // sorts after every sector start

struct Group {
    int spots = 0;
    int partners = 0;
    SnrCounts snr;
};

// Rounds to tenths, halves away from zero: 12.25 becomes 122.5, then 123, then 12.3.
std::string OneDecimal(double value) { return FormatNumber(std::round(value * 10.0) / 10.0); }

}  // namespace

void CheckSectorDegrees(int sectorDegrees) {
    // The range tests must come first: they keep a size of 0 from reaching the remainder, which
    // would divide by zero. A size of 7 fails on the last test, as 360 leaves 3.
    if (sectorDegrees < 1 || sectorDegrees > 360 || 360 % sectorDegrees != 0)
        throw AppError("Sector size must divide 360 (got " + std::to_string(sectorDegrees) + ")");
}

// The integer division drops the rest: degree 137 with sectors of 10 gives 13 * 10 = 130.
int SectorStart(int degree, int sectorDegrees) { return degree / sectorDegrees * sectorDegrees; }

std::vector<RoseRow> BuildRoseTable(const SpotTally& tally, int sectorDegrees, bool byBand) {
    CheckSectorDegrees(sectorDegrees);
    const BandBook& bands = tally.Bands();
    // Every band's place in frequency order; "all" is one place.
    std::vector<std::size_t> rank(bands.Count(), 0);
    // Without byBand every rank stays 0, so the cells of all bands fall into the same groups.
    if (byBand) {
        const std::vector<BandBook::Id> order = bands.InOrder();
        for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    }
    auto sectorOf = [&](int degree) { return degree == kNoBearing ? kNoSector : SectorStart(degree, sectorDegrees); };
    std::map<std::pair<std::size_t, int>, Group> groups;  // (band place, sector)
    for (const auto& [key, cell] : tally.Cells()) {
        Group& group = groups[{rank[key.first], sectorOf(key.second)}];
        group.spots += static_cast<int>(cell.spots);
        group.snr.Merge(cell.snr);
    }
    for (const SpotTally::Partner& partner : tally.Partners()) {
        // A set, because several cells of a partner can share a sector: with sectors of 10, cells
        // at 41 and 47 degrees both give 40, and the partner must count once there.
        std::set<std::pair<std::size_t, int>> in;
        for (const auto& [band, degree] : partner.cells) in.insert({rank[band], sectorOf(degree)});
        for (const auto& key : in) ++groups[key].partners;
    }
    std::vector<std::string> names(bands.Count(), "all");
    if (byBand) {
        // Turns rank round, from place to name. Without byBand only place 0 is ever looked up, and
        // it keeps "all".
        for (BandBook::Id id = 0; id < bands.Count(); ++id) names[rank[id]] = bands.Name(id);
    }
    std::vector<RoseRow> rows;
    rows.reserve(groups.size());
    for (const auto& [key, group] : groups) {
        RoseRow row;
        row.band = names.empty() ? "all" : names[key.first];
        if (key.second != kNoSector) {
            row.from = key.second;
            row.to = key.second + sectorDegrees;
        }
        row.spots = group.spots;
        row.partners = group.partners;
        row.medianDb = group.snr.Median();
        row.maxDb = group.snr.Max();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string RoseTableCsv(const std::vector<RoseRow>& rows) {
    std::string csv = "band,from,to,spots,partners,median_db,max_db\n";
    for (const RoseRow& row : rows) {
        csv += row.band + ',';
        // The bearing-less row gets "none" and an empty `to`, so it has as many columns as the
        // others.
        csv += row.from ? std::to_string(*row.from) + ',' + std::to_string(row.to) : std::string("none,");
        csv += ',' + std::to_string(row.spots) + ',' + std::to_string(row.partners) + ',';
        if (row.medianDb) csv += OneDecimal(*row.medianDb);
        csv += ',';
        if (row.maxDb) csv += FormatNumber(*row.maxDb);
        csv += '\n';
    }
    return csv;
}

}  // namespace tarvonel
