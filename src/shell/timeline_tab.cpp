/*
 * Counts spots per step of time in a set of inputs and draws the counts as a timeline. The two
 * controls act at different stages: the step is fixed into the reader that MakeReader builds and
 * shapes the tally itself, whereas the band choice is looked up whenever Picture makes its table.
 * A finished reading goes into reading_ through the function the reader returns, and Picture has
 * nothing to show until then.
 */
#include "timeline_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "analysis/timeline_table.h"
#include "common/defaults.h"
#include "drawing/timeline_picture.h"

namespace tarvonel::shell {

namespace {

// Steps that divide a day, from a few minutes to the whole day.
constexpr int kStepChoices[] = {5, 10, 15, 20, 30, 60, 120, 180, 360, 720, 1440};

}  // namespace

TimelineTab::TimelineTab(const TabContext& context)
    : AnalysisTab(context, QStringLiteral("Choose spot files and a call above, then press Read to see the timeline here.")) {
    View->setMinimumWidth(defaults::kSmallestChart);  // a chart keeps its labels apart from there
    StepBox = AddNumberChoice(QStringLiteral("Step:"), kStepChoices, QStringLiteral("%1 min"), kDefaultStepMinutes);
    ByBandBox = new QCheckBox(QStringLiteral("By band"));
    Choices->addWidget(ByBandBox);
    Choices->addStretch();
    Choices->addWidget(SaveButton);

    // The steps are summed while reading: a new step needs a new reading.
    connect(StepBox, &QComboBox::currentIndexChanged, this, [this] {
        // The callback may be unset, so it is tested first.
        if (context_.readChoicesChanged) context_.readChoicesChanged();
    });
    // Both views come from the same tally, so a redraw is enough and no file is read again.
    connect(ByBandBox, &QCheckBox::toggled, this, [this] { RedrawGuarded(); });
}

// Names the step in the text, so with 15 minutes chosen it gives "step 15" and another step gives
// another text.
std::string TimelineTab::ReadChoices() const { return "step " + std::to_string(StepBox->currentData().toInt()); }

AnalysisTab::Reader TimelineTab::MakeReader() {
    // Taken by value before the reading starts: the reader then touches no widget, and a later
    // change of the box cannot alter its step.
    const int step = StepBox->currentData().toInt();
    return [this, step](const std::vector<SpotInput>& inputs, const RoadSetup& setup) -> std::function<void()> {
        // The call, grid, side and filters are kept beside the tally, so the caption still
        // describes what was read after the choices change. The query must hold at least one call
        // for front().
        auto read = std::make_shared<Reading>(
            Reading{ReadTimelineTally(inputs, setup, step), setup.query.calls.front(), setup.refGrid, setup.query.side,
                    FiltersOf(setup)});
        // A reading that throws never gets here, so the previous reading_ stays.
        return [this, read] { reading_ = read; };
    };
}

std::optional<TabPicture> TimelineTab::Picture(const PictureStyle& style) const {
    if (!reading_) return std::nullopt;
    const TimelineTally& tally = reading_->tally;
    auto table = std::make_shared<TimelineTable>(BuildTimelineTable(tally, ByBandBox->isChecked()));
    const SpanPictureText text = SpanPictureTextOf(reading_->call, reading_->side, reading_->grid, tally, "timeline", reading_->filters);
    // The picture shares ownership of its table and copies the caption and style, so it can still
    // be drawn after a new reading replaces reading_.
    return TabPicture{[table, caption = text.caption, style](QPainter& painter, const QRectF& area) {
                          DrawTimeline(painter, area, *table, caption, style);
                      },
                      TimelinePictureSize(defaults::kPictureSize), text.fileName,
                      [table, caption = text.caption, style](QSize view) {
                          return TimelineFitSize(*table, caption, view, style);
                      }};
}

}  // namespace tarvonel::shell
