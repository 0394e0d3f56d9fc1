#include "picture_caption.h"

namespace tarvonel {

PictureCaption CaptionOf(const std::vector<BeaconSpot>& spots, std::string beacon, std::string grid) {
    PictureCaption caption;
    caption.beacon = std::move(beacon);
    caption.grid = std::move(grid);
    caption.spots = static_cast<int>(spots.size());
    std::string first, last;  // sortable forms
    for (const BeaconSpot& spot : spots) {
        if (!spot.bearing) ++caption.spotsWithoutBearing;
        if (spot.date.empty()) continue;
        const std::string key = SortableDate(spot.date);
        if (caption.firstDate.empty() || key < first) first = key, caption.firstDate = spot.date;
        if (caption.lastDate.empty() || key > last) last = key, caption.lastDate = spot.date;
    }
    return caption;
}

}  // namespace tarvonel
