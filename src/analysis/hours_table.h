#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/hours_tally.h"

namespace tarvonel {

inline constexpr int kDefaultHoursSectorDegrees = 30;

// How the hour-of-day table groups the tally.
struct HoursChoice {
    int sectorDegrees = kDefaultHoursSectorDegrees;  // divides 360
    bool byBand = false;     // one set of rows per band; otherwise one band, "all"
    bool coverage = false;   // the listening columns (the tally must have listened)
};

// One cell of the table: a band (or "all"), a UTC hour and a sector of the
// partner's bearing [from, to), or, with no `from`, the partners without bearing.
struct HoursRow {
    std::string band;
    int hour = 0;
    std::optional<int> from;
    int to = 0;
    std::uint64_t spots = 0;
    std::uint64_t partners = 0;  // distinct partner calls
    std::uint64_t days = 0;      // distinct UTC dates with a spot in the cell
    std::optional<double> medianDb;
    // With coverage: the distinct (date, skimmer) pairs in which a skimmer of the
    // sector spotted anyone on the band in the hour, while the call was on the air
    // (someone spotted it in that date and hour, on any band), and those that
    // spotted the call. A skimmer is not counted as listening for a call that was
    // not there to be heard.
    std::uint64_t listening = 0;
    std::uint64_t hearing = 0;
};

struct HoursTable {
    HoursChoice choice;
    std::vector<std::string> bands;  // the bands of the rows, in frequency order
    std::vector<HoursRow> rows;      // by band, hour, sector, the bearing-less last
    std::size_t hoursOnAir = 0;      // the distinct (date, UTC hour) in which the call was spotted
};

// The cells with a spot, by band (frequency order), hour and sector; with coverage
// also every cell where someone listened while the call was on the air and nobody
// heard it (spots 0). A cell where nobody listened then has no row: no data.
// Raises "Sector size must divide 360 (got S)".
HoursTable BuildHoursTable(const HoursTally& tally, const HoursChoice& choice);

// The share of the listening pairs that heard the call, or nothing without any.
std::optional<double> HeardShare(const HoursRow& row);

// "band,hour,from,to,spots,partners,days,median_db" (with coverage also
// ",listening,heard_share", the share with three decimals) and one line per row, LF
// ends; dB figures in their shortest form.
std::string HoursTableCsv(const HoursTable& table);

}  // namespace tarvonel
