#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/compare_pairs.h"

namespace tarvonel {

// One group of pairs: all of them, or one band's, or those whose partner's bearing
// falls in [from, to) (no `from`: the pairs without a bearing).
struct CompareRow {
    std::string band;          // "all", or the band as first spelled
    std::optional<int> from = 0;
    int to = 360;
    std::uint64_t pairs = 0;
    std::optional<double> medianDb;                 // of the differences A - B
    std::optional<double> ciLowDb, ciHighDb;        // the 95% interval of that median, from 6 pairs
    std::uint64_t aLouder = 0, bLouder = 0, equal = 0;
};

// "all", then each band in frequency order. With a sector size (it must divide
// 360), each of those rows is followed by its sectors that hold a pair, in order,
// and a row of the pairs without a bearing when there are any. The "all" row is
// there even without a pair.
std::vector<CompareRow> BuildCompareRows(const ComparePairs& pairs, int sectorDegrees = 0);

// The rows of one group, all bands (no `band`) or the band of that index: its own
// row, then, with a sector size, its sectors and its pairs without a bearing as
// BuildCompareRows has them. A band without a pair has no row.
std::vector<CompareRow> CompareGroupRows(const ComparePairs& pairs, std::optional<std::size_t> band,
                                         int sectorDegrees);

// "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal" and
// one line per row, LF ends; dB in their shortest decimal form.
std::string CompareTableCsv(const std::vector<CompareRow>& rows);

// The finding of a row in words, for the last line of the table: "# DL1ABC louder
// by 2.5 dB (95%: 1 to 4, 312 pairs)" when the interval lies wholly above 0 (B's
// call and B - A when wholly below), "# no difference shown (95%: -1 to 2.5, 40
// pairs)" when it holds 0, "# too few pairs for an interval (3 pairs)" below 6,
// "# no pair" without any.
std::string CompareVerdict(const ComparePairs& pairs, const CompareRow& row);

// Why there is no pair, for a warning: "DL1ABC (12 spots) and DL2XYZ (0 spots)
// share no partner, band and 10-minute slot".
std::string NoPairText(const ComparePairs& pairs);

}  // namespace tarvonel
