/*
 * Turns a ComparePairs into rows, csv tables, verdict lines and warnings. CompareGroupRows gathers
 * the cells of one band or of all bands into groups, RowOf reduces each group to its statistics,
 * and CountPartners adds the partners behind it. Where DominantPartner finds one partner with more
 * than half of the pairs, CompareVerdicts builds the comparison again without it and prints that
 * result as well. The ComparePairs passed in is only read.
 */
#include "compare_table.h"

#include <algorithm>
#include <cmath>
#include <functional>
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
    // The rank k is counted from both ends: with 10 pairs and a k of 2, the interval runs from the
    // 2nd to the 9th difference. A rank of 0 leaves both ends empty, which CompareVerdict reports
    // as too few pairs.
    if (const std::uint64_t k = MedianIntervalRank(row.pairs); k > 0) {
        row.ciLowDb = d.At(k);
        row.ciHighDb = d.At(row.pairs + 1 - k);
    }
    row.aLouder = d.Above(0.0);
    row.bLouder = d.Below(0.0);
    row.equal = d.Equal(0.0);
    return row;
}

// A missing value becomes an empty csv field, which keeps it apart from a real 0 dB.
std::string Db(const std::optional<double>& db) { return db ? FormatNumber(*db) : std::string(); }

std::string PairsText(std::uint64_t pairs) { return std::to_string(pairs) + (pairs == 1 ? " pair" : " pairs"); }

std::string PartnersText(Side side, std::uint64_t partners) {
    if (side == Side::Beacon) return std::to_string(partners) + (partners == 1 ? " station heard" : " stations heard");
    return std::to_string(partners) + (partners == 1 ? " skimmer" : " skimmers");
}

// The partners behind a group's pairs (the band of that index, or all bands; the
// bearings `inGroup` takes) and the pairs of the one with most.
void CountPartners(const ComparePairs& pairs, std::optional<std::size_t> band, const std::function<bool(int)>& inGroup,
                   CompareRow& row) {
    for (const PartnerPairs& partner : pairs.partners) {
        if (!inGroup(partner.degree)) continue;
        std::uint64_t count = 0;
        for (const auto& [b, cell] : partner.bands)
            if (!band || b == *band) count += cell.Total();
        // A partner with pairs only on other bands does not count towards this row.
        if (count == 0) continue;
        ++row.partners;
        row.topPairs = std::max(row.topPairs, count);
    }
}

std::uint64_t BandPairs(const ComparePairs& pairs, std::size_t band) {
    std::uint64_t count = 0;
    for (const auto& [key, cell] : pairs.cells)
        if (key.first == band) count += cell.Total();
    return count;
}

// "AA1AA gives 5 of the 9 pairs, more than half", of one band's pairs.
std::string BandShareText(const ComparePairs& pairs, std::size_t band, const std::string& call) {
    // The words "more than half" below are fixed text, so the call must already dominate the band;
    // both callers take it from DominantPartner.
    std::uint64_t its = 0;
    for (const PartnerPairs& partner : pairs.partners) {
        if (partner.call != call) continue;
        if (const auto cell = partner.bands.find(band); cell != partner.bands.end()) its = cell->second.Total();
    }
    return call + " gives " + std::to_string(its) + " of the " + PairsText(BandPairs(pairs, band)) + ", more than half";
}

std::string TopShare(const CompareRow& row) {
    // No pairs means no share, and also avoids a division by zero. Otherwise the share has three
    // decimals: 5 of 9 is 555.6 thousandths, rounded to 556, so 0.556.
    if (row.pairs == 0) return {};
    return FormatNumber(std::round(static_cast<double>(row.topPairs) * 1000 / static_cast<double>(row.pairs)) / 1000);
}

}  // namespace

// The row of the whole group comes first, then the sectors by rising start, then the pairs without
// a bearing. Sectors without pairs get no row.
std::vector<CompareRow> CompareGroupRows(const ComparePairs& pairs, std::optional<std::size_t> band,
                                         int sectorDegrees) {
    // A size of 0 asks for the whole group only, so it skips the check.
    if (sectorDegrees != 0) CheckSectorDegrees(sectorDegrees);
    const std::string name = band ? pairs.bands.at(*band) : "all";
    std::vector<CompareRow> rows;
    DifferenceCounts whole, none;
    std::map<int, DifferenceCounts> sectors;
    for (const auto& [key, cell] : pairs.cells) {
        if (band && key.first != *band) continue;
        // Merged before the bearing is looked at, so the first row also holds the pairs without
        // one. When sectors are asked for, the rows after it add up to it.
        whole.Merge(cell);
        if (sectorDegrees == 0) continue;
        if (key.second == kNoBearing) {
            none.Merge(cell);
        } else {
            sectors[SectorStart(key.second, sectorDegrees)].Merge(cell);
        }
    }
    // A band without pairs gives no rows, but all bands together always give at least one, even
    // with 0 pairs. CompareVerdicts relies on that when it takes front() unchecked.
    if (band && whole.Total() == 0) return rows;
    rows.push_back(RowOf(name, whole));
    // RowOf sees only the differences, so the partner counts are filled in once the row is in
    // place.
    CountPartners(pairs, band, [](int) { return true; }, rows.back());
    for (const auto& sector : sectors) {
        const int from = sector.first;  // not a structured binding: clang 14 cannot capture one
        rows.push_back(RowOf(name, sector.second));
        rows.back().from = from;
        rows.back().to = from + sectorDegrees;
        // The test for kNoBearing comes first, so that value never reaches SectorStart.
        CountPartners(
            pairs, band,
            [&](int degree) { return degree != kNoBearing && SectorStart(degree, sectorDegrees) == from; },
            rows.back());
    }
    if (none.Total() > 0) {
        rows.push_back(RowOf(name, none));
        rows.back().from = std::nullopt;
        CountPartners(pairs, band, [](int degree) { return degree == kNoBearing; }, rows.back());
    }
    return rows;
}

std::vector<CompareRow> BuildCompareRows(const ComparePairs& pairs, int sectorDegrees) {
    std::vector<CompareRow> rows = CompareGroupRows(pairs, std::nullopt, sectorDegrees);
    // Bands follow by index, which is their frequency order in ComparePairs.
    for (std::size_t band = 0; band < pairs.bands.size(); ++band) {
        for (CompareRow& row : CompareGroupRows(pairs, band, sectorDegrees)) rows.push_back(std::move(row));
    }
    return rows;
}

std::string CompareTableCsv(const std::vector<CompareRow>& rows, Side side) {
    std::string csv = "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,";
    csv += side == Side::Beacon ? "stations,top_share\n" : "skimmers,top_share\n";
    for (const CompareRow& row : rows) {
        csv += row.band + ',';
        // Without a start the text is "none,", and the comma added next leaves the "to" column
        // empty, so the number of columns holds.
        csv += row.from ? std::to_string(*row.from) + ',' + std::to_string(row.to) : std::string("none,");
        csv += ',' + std::to_string(row.pairs) + ',' + Db(row.medianDb) + ',' + Db(row.ciLowDb) + ',' +
               Db(row.ciHighDb) + ',' + std::to_string(row.aLouder) + ',' + std::to_string(row.bLouder) + ',' +
               std::to_string(row.equal) + ',' + std::to_string(row.partners) + ',' + TopShare(row) + '\n';
    }
    return csv;
}

std::string PartnerTableCsv(const ComparePairs& pairs) {
    std::vector<std::pair<std::string, DifferenceCounts>> rows;
    for (const PartnerPairs& partner : pairs.partners) {
        DifferenceCounts all;
        for (const auto& [band, cell] : partner.bands) all.Merge(cell);
        rows.emplace_back(partner.call, std::move(all));
    }
    // The partners are kept in call order, and a stable sort preserves it among those with equally
    // many pairs.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second.Total() > b.second.Total(); });
    std::string csv = pairs.side == Side::Beacon ? "station" : "skimmer";
    csv += ",pairs,median_db,ci_low_db,ci_high_db\n";
    for (const auto& [call, differences] : rows) {
        // RowOf merely stores its first argument as the band, so the call can be passed there;
        // that field is not printed.
        const CompareRow row = RowOf(call, differences);
        csv += call + ',' + std::to_string(row.pairs) + ',' + Db(row.medianDb) + ',' + Db(row.ciLowDb) + ',' +
               Db(row.ciHighDb) + '\n';
    }
    return csv;
}

std::optional<std::string> DominantPartner(const ComparePairs& pairs) {
    const std::uint64_t all = pairs.Pairs();
    // Strictly more than half, so at most one partner can qualify and the first found is the
    // answer. 5 of 9 passes, as 10 > 9; 4 of 8 does not, as 8 > 8 fails. With no pairs at all, 0 >
    // 0 fails too.
    for (const PartnerPairs& partner : pairs.partners)
        if (2 * partner.Pairs() > all) return partner.call;
    return std::nullopt;
}

std::optional<std::string> DominantPartner(const ComparePairs& pairs, std::size_t band) {
    const std::uint64_t all = BandPairs(pairs, band);
    // A band that holds every pair is told of by the verdict of all pairs; one too
    // small for an interval has no verdict for a partner to make.
    if (all == pairs.Pairs() || MedianIntervalRank(all) == 0) return std::nullopt;
    // The share is taken within the band, so a partner can dominate here without dominating the
    // total.
    for (const PartnerPairs& partner : pairs.partners) {
        const auto cell = partner.bands.find(band);
        if (cell != partner.bands.end() && 2 * cell->second.Total() > all) return partner.call;
    }
    return std::nullopt;
}

std::string DominanceWarning(const ComparePairs& pairs, const std::string& call) {
    std::uint64_t its = 0;
    for (const PartnerPairs& partner : pairs.partners)
        if (partner.call == call) its = partner.Pairs();
    return call + " gives " + std::to_string(its) + " of the " + PairsText(pairs.Pairs()) +
           ", more than half: the verdict without it follows";
}

// The order and the tests are those of CompareVerdicts, so each warning that says a verdict
// follows has its line there.
std::vector<std::string> DominanceWarnings(const ComparePairs& pairs) {
    std::vector<std::string> warnings;
    if (const std::optional<std::string> top = DominantPartner(pairs)) warnings.push_back(DominanceWarning(pairs, *top));
    for (std::size_t band = 0; band < pairs.bands.size(); ++band) {
        if (const std::optional<std::string> top = DominantPartner(pairs, band)) {
            warnings.push_back("on " + pairs.bands[band] + ", " + BandShareText(pairs, band, *top) +
                               ": the band's verdict without it follows");
        }
    }
    return warnings;
}

std::string CompareVerdicts(const ComparePairs& pairs) {
    std::string lines = CompareVerdict(pairs, CompareGroupRows(pairs, std::nullopt, 0).front()) + '\n';
    if (const std::optional<std::string> top = DominantPartner(pairs)) {
        const ComparePairs rest = WithoutPartner(pairs, *top);
        std::string without = CompareVerdict(rest, CompareGroupRows(rest, std::nullopt, 0).front());
        // The substr drops the "# " that every CompareVerdict text starts with, so that prefix
        // must stay two characters long. "# no pair" becomes "# without AA1AA: no pair".
        lines += "# without " + *top + ": " + without.substr(2) + '\n';
    }
    for (std::size_t band = 0; band < pairs.bands.size(); ++band) {
        const std::optional<std::string> top = DominantPartner(pairs, band);
        if (!top) continue;
        // Without the partner the band may hold no pair at all: its verdict says so.
        const ComparePairs rest = WithoutPartner(pairs, *top);
        const std::vector<CompareRow> rows = CompareGroupRows(rest, band, 0);
        const std::string without = rows.empty() ? "# no pair" : CompareVerdict(rest, rows.front());
        lines += "# " + pairs.bands[band] + ": " + BandShareText(pairs, band, *top) + "; without it: " + without.substr(2) +
                 '\n';
    }
    return lines;
}

std::string CompareVerdict(const ComparePairs& pairs, const CompareRow& row) {
    if (row.pairs == 0) return "# no pair";
    const std::string from = PairsText(row.pairs) + " from " + PartnersText(pairs.side, row.partners);
    // RowOf leaves the ends empty when the rank is 0; this must be tested before they are read
    // below.
    if (!row.ciLowDb || !row.ciHighDb || !row.medianDb) return "# too few pairs for an interval (" + from + ")";
    const double low = *row.ciLowDb, high = *row.ciHighDb, median = *row.medianDb;
    // The ends are parameters so that B's case can pass them negated and swapped: -6 to -2 with a
    // median of -4 reads as B louder by 4 dB, 2 to 6.
    auto interval = [&](double lowEnd, double highEnd) {
        return " (95%: " + FormatNumber(lowEnd) + " to " + FormatNumber(highEnd) + ", " + from + ")";
    };
    // Both tests are strict, so an interval that touches 0 shows no difference: 0.5 to 2 names A,
    // 0 to 2 names nobody.
    if (low > 0) return "# " + pairs.calls[0] + " louder by " + FormatNumber(median) + " dB" + interval(low, high);
    // B's advantage, B - A, the other way round.
    if (high < 0) return "# " + pairs.calls[1] + " louder by " + FormatNumber(-median) + " dB" + interval(-high, -low);
    return "# no difference shown" + interval(low, high);
}

std::string NoPairText(const ComparePairs& pairs) {
    const char* partner = pairs.side == Side::Heard ? "skimmer" : "station heard";
    // In turns, the calls hold the antenna names, so the text names the station and adds up the
    // spots of both. For two calls turnMinutes is 0, and each call is given with its own count.
    if (pairs.turnMinutes > 0) {
        return pairs.station + " (" + std::to_string(pairs.spots[0] + pairs.spots[1]) +
               " spots with an SNR in the turns) has no " + partner + " that spotted it on one band in a turn of " +
               pairs.calls[0] + " and the turn of " + pairs.calls[1] + " after it";
    }
    return pairs.calls[0] + " (" + std::to_string(pairs.spots[0]) + " spots with an SNR) and " + pairs.calls[1] +
           " (" + std::to_string(pairs.spots[1]) + ") share no " + partner + ", band and " +
           std::to_string(pairs.slotMinutes) + "-minute slot";
}

}  // namespace tarvonel
