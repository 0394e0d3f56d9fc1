#pragma once

#include <memory>
#include <string>

#include "analysis/timeline_tally.h"
#include "analysis_tab.h"

class QCheckBox;
class QComboBox;

namespace tarvonel::shell {

// How the call did over the days: one step of time after another, by band or all.
class TimelineTab : public AnalysisTab {
public:
    explicit TimelineTab(const TabContext& context);

    std::string ReadGroup() const override { return "timeline"; }
    std::string ReadChoices() const override;
    Reader MakeReader() override;
    std::optional<TabPicture> Picture(const PictureStyle& style) const override;

    QComboBox* StepBox = nullptr;  // minutes
    QCheckBox* ByBandBox = nullptr;

private:
    struct Reading {
        TimelineTally tally;
        std::string call, grid;
        Side side = Side::Beacon;
        std::string filters;  // FiltersOf the reading
    };
    std::shared_ptr<const Reading> reading_;
};

}  // namespace tarvonel::shell
