#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/beacon_spot.h"

namespace tarvonel {

// What the pictures are drawn from: one beacon seen from one reference grid.
struct SpotSelection {
    std::vector<std::filesystem::path> spotFiles;
    std::string beaconCall;            // exactly as typed
    std::string refGrid;               // already trimmed
    std::filesystem::path dataFolder;  // skim.txt and ctybasic.txt
};

// The beacon's spots in every input (a csv file, or the csv members of a zip), in the
// order given and in file order within each, converted as "convert" would (date
// rewritten, bearing looked up), without writing anything. A bad input raises its
// one-line error.
std::vector<BeaconSpot> ReadBeaconSpots(const SpotSelection& selection);

}  // namespace tarvonel
