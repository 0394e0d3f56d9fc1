#pragma once

#include <string>
#include <vector>

#include "analysis/beacon_spot.h"

namespace tarvonel {

// What a picture's title says about the spots it shows.
struct PictureCaption {
    std::string beacon;
    std::string grid;
    std::string firstDate;  // as the conversion writes dates; empty without spots
    std::string lastDate;
    int spots = 0;
    int spotsWithoutBearing = 0;
};

PictureCaption CaptionOf(const std::vector<BeaconSpot>& spots, std::string beacon, std::string grid);

}  // namespace tarvonel
