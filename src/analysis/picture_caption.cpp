#include "picture_caption.h"

#include "common/utc_time.h"

namespace tarvonel {

PictureCaption CaptionOf(const SpotTally& tally, std::string beacon, std::string grid, std::string_view band) {
    PictureCaption caption;
    caption.beacon = std::move(beacon);
    caption.grid = std::move(grid);
    const BandBook::Id only = tally.Bands().Find(band);
    for (const auto& [key, cell] : tally.Cells()) {
        if (!band.empty() && key.first != only) continue;
        caption.spots += static_cast<int>(cell.spots);
        if (key.second == SpotTally::kNoBearing) caption.spotsWithoutBearing += static_cast<int>(cell.spots);
    }
    if (tally.FirstTime()) caption.firstDate = MinuteText(*tally.FirstTime());
    if (tally.LastTime()) caption.lastDate = MinuteText(*tally.LastTime());
    return caption;
}

}  // namespace tarvonel
