#pragma once

#include <memory>
#include <string>

#include "analysis/hours_tally.h"
#include "analysis_tab.h"

class QCheckBox;
class QComboBox;

namespace tarvonel::shell {

// Hour of day against bearing: the sector, one panel per band, and on the heard
// side the coverage (the share of the listening skimmers that heard the call).
class HoursTab : public AnalysisTab {
public:
    explicit HoursTab(const TabContext& context);

    std::string ReadGroup() const override { return "hours"; }
    std::string ReadChoices() const override;
    Reader MakeReader() override;
    std::optional<TabPicture> Picture(const PictureStyle& style) const override;
    // Coverage is known only for a call heard: off and unavailable on the skimmer's side.
    void FollowSide(Side side);

    QComboBox* SectorBox = nullptr;
    QCheckBox* ByBandBox = nullptr;
    QCheckBox* CoverageBox = nullptr;

private:
    struct Reading {
        HoursTally tally;
        std::string call, grid;
        Side side = Side::Beacon;
        bool coverage = false;
        std::string filters;  // FiltersOf the reading
    };
    std::shared_ptr<const Reading> reading_;
};

}  // namespace tarvonel::shell
