#include "beacon_spots_reader.h"

#include "common/file_line_reader.h"
#include "common/line_list.h"
#include "spotconv/bearing_index.h"
#include "spotconv/date_rewrite.h"

namespace tarvonel {

namespace {

// The same test the conversion keeps a line by: field 1 equals the call exactly.
bool IsBeaconLine(std::string_view line, std::string_view beaconCall) {
    if (beaconCall.find(',') != std::string_view::npos) return false;
    return line.substr(0, beaconCall.size()) == beaconCall &&
           (line.size() == beaconCall.size() || line[beaconCall.size()] == ',');
}

void LoadIfPresent(LineList& list, const std::filesystem::path& path) {
    if (std::filesystem::exists(path)) list.LoadFromFile(path);
}

}  // namespace

std::vector<BeaconSpot> ReadBeaconSpots(const SpotSelection& selection) {
    LineList skimList(LineList::Order::Sorted);
    LineList countryList(LineList::Order::Sorted);
    LoadIfPresent(skimList, selection.dataFolder / "skim.txt");
    LoadIfPresent(countryList, selection.dataFolder / "ctybasic.txt");
    BearingIndex bearings(selection.beaconCall, selection.refGrid, skimList, countryList);

    std::vector<BeaconSpot> spots;
    for (const std::filesystem::path& file : selection.spotFiles) {
        FileLineReader reader(file);
        std::string_view line;
        reader.Next(line);  // the header
        while (reader.Next(line)) {
            if (!IsBeaconLine(line, selection.beaconCall)) continue;
            spots.push_back(ReadBeaconSpot(RewriteSpotDate(line), bearings.Locate(line)));
        }
    }
    return spots;
}

}  // namespace tarvonel
