#pragma once

#include <string>
#include <vector>

#include "analysis/spot_tally.h"

namespace tarvonel {

// What a picture's title says about the spots it shows.
struct PictureCaption {
    std::string beacon;
    std::string grid;
    std::string firstDate;  // "YYYY-MM-DD HH:MM" UTC; empty without a dated spot
    std::string lastDate;
    int spots = 0;
    int spotsWithoutBearing = 0;
};

// With a band (any case), the counts are that band's.
PictureCaption CaptionOf(const SpotTally& tally, std::string beacon, std::string grid, std::string_view band = {});

}  // namespace tarvonel
