#pragma once

#include <string>
#include <string_view>
#include <cstdint>
#include <optional>

#include "analysis/spot_tally.h"
#include "spotconv/spot_query.h"

namespace tarvonel {

// What a picture's title says about the spots it shows.
struct PictureCaption {
    std::string beacon;
    std::string grid;
    std::optional<std::int64_t> firstTime;  // the first and last dated spot (seconds since 1970 UTC)
    std::optional<std::int64_t> lastTime;
    int spots = 0;
    int spotsWithoutBearing = 0;
    std::string band;  // the one band shown; empty: all bands
    Side side = Side::Beacon;  // what a skimmer heard, or where a call was heard
    std::string filters;       // the filters in force (SpotFilter::Description); empty: none
};

// The caption of a tally's spots; with a band (any case), the counts are that band's.
PictureCaption CaptionOf(const SpotTally& tally, std::string beacon, std::string grid, Side side,
                         std::string_view band = {});

// "1 spot", "2,992 spots": the count with its thousands grouped by commas.
std::string SpotsText(int spots);

// The title's first line: "Skimmer HA6PX: what it heard from JN97", or
// "Heard: where K1ABC was heard from FN42".
std::string PictureHeadline(const PictureCaption& caption);

// The days of the spots: "2017-07-17", "2017-07-10..2017-07-17" for a span, empty
// without a dated spot.
std::string CaptionDays(const PictureCaption& caption);

// The title's second line: `what` (e.g. "Great-circle map"), the band or "all bands",
// the days and the spots: "Great-circle map · 20m · 2017-07-17 · 2,992 spots
// (12 without bearing)"; "no spots" stands for days and spots when there are none.
// The filters in force, when any, come last: "... · 2,992 spots · CW · EU skimmers".
std::string PictureSubtitle(const PictureCaption& caption, std::string_view what);

// The name "Save image…" proposes: call, "heard" on that side, band (none for all
// bands), days and `what`, e.g. "HA6PX 20m 2017-07-17 map.png". Characters no file
// name may hold on Windows or Linux (a call such as "DL1ABC/P") become "-".
std::string PictureFileName(const PictureCaption& caption, std::string_view what);

}  // namespace tarvonel
