/*
 * Tallies spots by hour of day and draws them as a chart that can be saved under a suggested file
 * name. A reader made by MakeReader does the tallying and returns a second function that puts the
 * result in reading_. Picture builds its table from reading_ and the boxes, so sector and band
 * changes redraw at once, while coverage changes what is tallied and asks for a new reading.
 */
#include "hours_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "analysis/hours_table.h"
#include "common/defaults.h"
#include "drawing/hours_picture.h"
#include "spots_tabs.h"

namespace tarvonel::shell {

HoursTab::HoursTab(const TabContext& context)
    : AnalysisTab(context, QStringLiteral("Choose spot files and a call above, then press Read to see the hours of the day here.")) {
    View->setMinimumWidth(defaults::kSmallestChart);  // a chart keeps its labels apart from there
    SectorBox =
        AddNumberChoice(QStringLiteral("Sector:"), kSectorChoices, QStringLiteral("%1°"), kDefaultHoursSectorDegrees);
    ByBandBox = new QCheckBox(QStringLiteral("By band"));
    Choices->addWidget(ByBandBox);
    CoverageBox = new QCheckBox(QStringLiteral("Coverage"));
    CoverageBox->setToolTip(
        QStringLiteral("The share of the skimmers listening in each cell that heard the call (the heard side only)"));
    CoverageBox->setEnabled(false);  // the side starts as the skimmer's
    Choices->addWidget(CoverageBox);
    Choices->addStretch();
    Choices->addWidget(SaveButton);

    // Connected after the box is filled, so that filling it sets off no redraw.
    connect(SectorBox, &QComboBox::currentIndexChanged, this, [this] { RedrawGuarded(); });
    connect(ByBandBox, &QCheckBox::toggled, this, [this] { RedrawGuarded(); });
    // Coverage listens to every line: it needs a reading of its own.
    connect(CoverageBox, &QCheckBox::toggled, this, [this] {
        if (context_.readChoicesChanged) context_.readChoicesChanged();
    });
}

std::string HoursTab::ReadChoices() const { return CoverageBox->isChecked() ? "coverage" : ""; }

void HoursTab::FollowSide(Side side) {
    const bool heard = side == Side::Heard;
    // Clearing a ticked box emits toggled, so leaving the heard side with coverage on also reports
    // changed read choices.
    if (!heard) CoverageBox->setChecked(false);
    CoverageBox->setEnabled(heard);
}

AnalysisTab::Reader HoursTab::MakeReader() {
    // Taken now and captured by value, so a later click cannot change a reading under way.
    const bool coverage = CoverageBox->isChecked();
    return [this, coverage](const std::vector<SpotInput>& inputs, const RoadSetup& setup) -> std::function<void()> {
        auto read = std::make_shared<Reading>(
            Reading{ReadHoursTally(inputs, setup, coverage), setup.query.calls.front(), setup.refGrid,
                    setup.query.side, coverage, FiltersOf(setup)});
        // Until this function is called, reading_ keeps the earlier result; a tally that throws
        // leaves the old picture in place.
        return [this, read] { reading_ = read; };
    };
}

std::optional<TabPicture> HoursTab::Picture(const PictureStyle& style) const {
    if (!reading_) return std::nullopt;
    const HoursTally& tally = reading_->tally;
    // Coverage comes from the reading and not from the box, which may have been ticked since the
    // tally was made.
    const HoursChoice choice{SectorBox->currentData().toInt(), ByBandBox->isChecked(), reading_->coverage};
    // Shared by the draw and fit functions below, which may outlive this call.
    auto table = std::make_shared<HoursTable>(BuildHoursTable(tally, choice));
    const SpanPictureText text = SpanPictureTextOf(reading_->call, reading_->side, reading_->grid, tally, "hours", reading_->filters);
    return TabPicture{[table, caption = text.caption, style](QPainter& painter, const QRectF& area) {
                          DrawHours(painter, area, *table, caption, style);
                      },
                      HoursPictureSize(*table, defaults::kPictureSize), text.fileName,
                      [table, caption = text.caption, style](QSize view) {
                          return HoursFitSize(*table, caption, view, style);
                      }};
}

}  // namespace tarvonel::shell
