#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/beacon_spot.h"

namespace tarvonel {

// Which side of the spots a picture shows: what a skimmer (the beacon call of the
// spots' first field) heard, or where a call (their sixth field) was heard.
enum class Side { Beacon, Heard };

// What a picture's title says about the spots it shows.
struct PictureCaption {
    std::string beacon;
    std::string grid;
    std::string firstDate;  // as the conversion writes dates; empty without spots
    std::string lastDate;
    int spots = 0;
    int spotsWithoutBearing = 0;
    std::string band;  // the one band shown; empty: all bands
    Side side = Side::Beacon;
};

PictureCaption CaptionOf(const std::vector<BeaconSpot>& spots, std::string beacon, std::string grid);

// "1 spot", "2,992 spots": the count with its thousands grouped by commas.
std::string SpotsText(int spots);

// The title's first line: "Skimmer HA6PX: what it heard from JN97", or
// "Heard: where K1ABC was heard from FN42".
std::string PictureHeadline(const PictureCaption& caption);

// The days of the spots: "2017-07-17", "2017-07-10..2017-07-17" for a span, empty
// without spots or when a date has another form.
std::string CaptionDays(const PictureCaption& caption);

// The title's second line: `what` (e.g. "Great-circle map"), the band or "all bands",
// the days and the spots: "Great-circle map · 20m · 2017-07-17 · 2,992 spots
// (12 without bearing)"; "no spots" stands for days and spots when there are none.
std::string PictureSubtitle(const PictureCaption& caption, std::string_view what);

// The name "Save image…" proposes: call, "heard" on that side, band (none for all
// bands), days and `what`, e.g. "HA6PX 20m 2017-07-17 map.png". Characters no file
// name may hold on Windows or Linux (a call such as "DL1ABC/P") become "-".
std::string PictureFileName(const PictureCaption& caption, std::string_view what);

}  // namespace tarvonel
