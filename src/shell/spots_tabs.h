#pragma once

#include <functional>
#include <memory>
#include <string>

#include "analysis/spot_tally.h"
#include "analysis_tab.h"
#include "spotconv/spot_query.h"

class QCheckBox;
class QComboBox;

namespace tarvonel::shell {

// The spots of one call summed, as the rose and the map draw them: those of the
// last Process File, or of the analysis window's own reading.
struct ProcessedSpots {
    SpotTally tally;
    std::string beacon;  // the call
    std::string grid;
    Side side = Side::Beacon;
    std::string filters;  // the filters the reading took (FiltersOf); empty: none
};

using SpotsHolder = std::shared_ptr<const ProcessedSpots>;

// The rose and the map of `spots`, as their tabs and the Live tab show them and as
// the command line's rose and map draw them: `sector` degrees (for the map, the
// sector edges drawn; 0: none), one rose per band or not, one band of the map or
// all (empty).
TabPicture RosePictureOf(const ProcessedSpots& spots, int sector, bool byBand, const PictureStyle& style);
TabPicture MapPictureOf(const ProcessedSpots& spots, const std::string& band, int sector, const PictureStyle& style);

// A tab drawn from the window's spots; one reading of them serves both tabs.
class SpotsTab : public AnalysisTab {
public:
    // `spots`: the window's, which outlive the tab; `keep` hands a new reading to the window.
    SpotsTab(const TabContext& context, const SpotsHolder& spots, std::function<void(SpotsHolder)> keep);

    std::string ReadGroup() const override { return "spots"; }
    Reader MakeReader() override;

protected:
    const SpotsHolder& spots_;

private:
    std::function<void(SpotsHolder)> keep_;
};

// The bearing rose: sector, by band, one radial scale for the bands.
class RoseTab : public SpotsTab {
public:
    RoseTab(const TabContext& context, const SpotsHolder& spots, std::function<void(SpotsHolder)> keep);
    std::optional<TabPicture> Picture(const PictureStyle& style) const override;

    QComboBox* SectorBox = nullptr;     // sector size in degrees
    QCheckBox* ByBandBox = nullptr;     // one rose per band
    QCheckBox* SameScaleBox = nullptr;  // every band's rose on one radial scale
};

// The great-circle map: one band or all, the rose's sector edges or none.
class MapTab : public SpotsTab {
public:
    MapTab(const TabContext& context, const SpotsHolder& spots, std::function<void(SpotsHolder)> keep);
    std::optional<TabPicture> Picture(const PictureStyle& style) const override;
    // The bands of the spots, by frequency, after "All bands"; the choice kept when it is still there.
    void FillBandChoice();

    QComboBox* BandBox = nullptr;    // all bands or one
    QComboBox* SectorBox = nullptr;  // sector edges drawn, or none (0)
};

// The sector sizes the window offers, in degrees.
inline constexpr int kSectorChoices[] = {5, 10, 15, 20, 30, 45, 90};

}  // namespace tarvonel::shell
