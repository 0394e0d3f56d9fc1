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
    std::uint64_t partners = 0;  // distinct partners (skimmers on the heard side) behind the pairs
    std::uint64_t topPairs = 0;  // the pairs of the partner with most of them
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

// "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,
// skimmers,top_share" and one line per row, LF ends; dB in their shortest decimal
// form, top_share (the top partner's pairs / pairs) to 3 decimals, empty without a
// pair. On the beacon side the partners are stations heard: "stations".
std::string CompareTableCsv(const std::vector<CompareRow>& rows, Side side = Side::Heard);

// One row per partner over all bands, most pairs first (then by call):
// "skimmer,pairs,median_db,ci_low_db,ci_high_db" ("station,..." on the beacon side).
std::string PartnerTableCsv(const ComparePairs& pairs);

// The partner that gives more than half of all pairs, when one does: its pairs are
// not independent, and alone it could make the verdict.
std::optional<std::string> DominantPartner(const ComparePairs& pairs);

// The same of one band's pairs (the band of that index in `pairs.bands`); none for
// a band that holds every pair, whose dominance is that of all pairs, and for one
// of too few pairs for an interval (under 6), whose verdict says so already.
std::optional<std::string> DominantPartner(const ComparePairs& pairs, std::size_t band);

// "AA1AA gives 5 of the 9 pairs, more than half: the verdict without it follows".
std::string DominanceWarning(const ComparePairs& pairs, const std::string& call);

// Every dominance to warn of: that of all pairs (DominanceWarning), then each band's,
// "on 20m, AA1AA gives 5 of the 9 pairs, more than half: the band's verdict without
// it follows".
std::vector<std::string> DominanceWarnings(const ComparePairs& pairs);

// The verdict of all pairs and, when one partner dominates, the verdict without it:
// "# without AA1AA: no difference shown (...)"; then a line for each band one partner
// dominates: "# 20m: AA1AA gives 5 of the 9 pairs, more than half; without it: no
// difference shown (...)". LF ends.
std::string CompareVerdicts(const ComparePairs& pairs);

// The finding of a row in words, for the last line of the table: "# DL1ABC louder
// by 2.5 dB (95%: 1 to 4, 312 pairs from 37 skimmers)" when the interval lies
// wholly above 0 (B's call and B - A when wholly below), "# no difference shown
// (95%: -1 to 2.5, 40 pairs from 9 skimmers)" when it holds 0, "# too few pairs
// for an interval (3 pairs from 2 skimmers)" below 6, "# no pair" without any
// ("stations heard" on the beacon side).
std::string CompareVerdict(const ComparePairs& pairs, const CompareRow& row);

// Why there is no pair, for a warning: "DL1ABC (12 spots) and DL2XYZ (0 spots)
// share no partner, band and 10-minute slot"; in turns, "DL1ABC (12 spots with an
// SNR in the turns) has no skimmer that spotted it on one band in an A turn and the
// B turn after it".
std::string NoPairText(const ComparePairs& pairs);

}  // namespace tarvonel
