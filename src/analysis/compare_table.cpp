#include "compare_table.h"

#include <map>

#include "analysis/median_interval.h"
#include "analysis/rose_table.h"
#include "common/number_text.h"

namespace tarvonel {

namespace {

CompareRow RowOf(const std::string& band, const DifferenceCounts& d) {
    CompareRow row;
    row.band = band;
    row.pairs = d.Total();
    row.medianDb = d.Median();
    if (const std::uint64_t k = MedianIntervalRank(row.pairs); k > 0) {
        row.ciLowDb = d.At(k);
        row.ciHighDb = d.At(row.pairs + 1 - k);
    }
    row.aLouder = d.Above(0.0);
    row.bLouder = d.Below(0.0);
    row.equal = d.Equal(0.0);
    return row;
}

std::string Db(const std::optional<double>& db) { return db ? FormatNumber(*db) : std::string(); }

std::string PairsText(std::uint64_t pairs) { return std::to_string(pairs) + (pairs == 1 ? " pair" : " pairs"); }

}  // namespace

std::vector<CompareRow> CompareGroupRows(const ComparePairs& pairs, std::optional<std::size_t> band,
                                         int sectorDegrees) {
    if (sectorDegrees != 0) CheckSectorDegrees(sectorDegrees);
    const std::string name = band ? pairs.bands.at(*band) : "all";
    std::vector<CompareRow> rows;
    DifferenceCounts whole, none;
    std::map<int, DifferenceCounts> sectors;
    for (const auto& [key, cell] : pairs.cells) {
        if (band && key.first != *band) continue;
        whole.Merge(cell);
        if (sectorDegrees == 0) continue;
        if (key.second == kNoBearing) {
            none.Merge(cell);
        } else {
            sectors[SectorStart(key.second, sectorDegrees)].Merge(cell);
        }
    }
    if (band && whole.Total() == 0) return rows;
    rows.push_back(RowOf(name, whole));
    for (const auto& [from, cell] : sectors) {
        rows.push_back(RowOf(name, cell));
        rows.back().from = from;
        rows.back().to = from + sectorDegrees;
    }
    if (none.Total() > 0) {
        rows.push_back(RowOf(name, none));
        rows.back().from = std::nullopt;
    }
    return rows;
}

std::vector<CompareRow> BuildCompareRows(const ComparePairs& pairs, int sectorDegrees) {
    std::vector<CompareRow> rows = CompareGroupRows(pairs, std::nullopt, sectorDegrees);
    for (std::size_t band = 0; band < pairs.bands.size(); ++band) {
        for (CompareRow& row : CompareGroupRows(pairs, band, sectorDegrees)) rows.push_back(std::move(row));
    }
    return rows;
}

std::string CompareTableCsv(const std::vector<CompareRow>& rows) {
    std::string csv = "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal\n";
    for (const CompareRow& row : rows) {
        csv += row.band + ',';
        csv += row.from ? std::to_string(*row.from) + ',' + std::to_string(row.to) : std::string("none,");
        csv += ',' + std::to_string(row.pairs) + ',' + Db(row.medianDb) + ',' + Db(row.ciLowDb) + ',' +
               Db(row.ciHighDb) + ',' + std::to_string(row.aLouder) + ',' + std::to_string(row.bLouder) + ',' +
               std::to_string(row.equal) + '\n';
    }
    return csv;
}

std::string CompareVerdict(const ComparePairs& pairs, const CompareRow& row) {
    if (row.pairs == 0) return "# no pair";
    if (!row.ciLowDb || !row.ciHighDb || !row.medianDb) {
        return "# too few pairs for an interval (" + PairsText(row.pairs) + ")";
    }
    const double low = *row.ciLowDb, high = *row.ciHighDb, median = *row.medianDb;
    auto interval = [&](double from, double to) {
        return " (95%: " + FormatNumber(from) + " to " + FormatNumber(to) + ", " + PairsText(row.pairs) + ")";
    };
    if (low > 0) return "# " + pairs.calls[0] + " louder by " + FormatNumber(median) + " dB" + interval(low, high);
    // B's advantage, B - A, the other way round.
    if (high < 0) return "# " + pairs.calls[1] + " louder by " + FormatNumber(-median) + " dB" + interval(-high, -low);
    return "# no difference shown" + interval(low, high);
}

std::string NoPairText(const ComparePairs& pairs) {
    const char* partner = pairs.side == Side::Heard ? "skimmer" : "station heard";
    return pairs.calls[0] + " (" + std::to_string(pairs.spots[0]) + " spots with an SNR) and " + pairs.calls[1] +
           " (" + std::to_string(pairs.spots[1]) + ") share no " + partner + ", band and " +
           std::to_string(pairs.slotMinutes) + "-minute slot";
}

}  // namespace tarvonel
