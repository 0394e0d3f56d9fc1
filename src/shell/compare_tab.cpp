#include "compare_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/compare_table.h"
#include "analysis/compare_tally.h"
#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "common/app_error.h"
#include "common/defaults.h"
#include "common/text_rules.h"
#include "drawing/compare_picture.h"
#include "spots_tabs.h"
#include "text_bridge.h"

namespace tarvonel::shell {

namespace {

constexpr int kSlotChoices[] = {1, 2, 5, 10, 15, 30, 60};

// The verdict as the table's last line has it, without the comment mark.
QString VerdictText(const ComparePairs& pairs) {
    std::string line = CompareVerdict(pairs, BuildCompareRows(pairs).front());
    if (line.starts_with("# ")) line.erase(0, 2);
    return FromText(line);
}

}  // namespace

CompareTab::CompareTab(const TabContext& context)
    : AnalysisTab(context, QStringLiteral("Type calls A and B, choose spot files above, then press Read to compare them here.")) {
    View->setMinimumWidth(defaults::kSmallestChart);  // a chart keeps its labels apart from there
    Choices->addWidget(new QLabel(QStringLiteral("A:")));
    CallA = new QLineEdit;
    CallA->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM")));
    Choices->addWidget(CallA);
    Choices->addWidget(new QLabel(QStringLiteral("B:")));
    CallB = new QLineEdit;
    CallB->setMaximumWidth(CallA->maximumWidth());
    Choices->addWidget(CallB);
    SideBox = new QComboBox;
    SideBox->addItem(QStringLiteral("Heard"), static_cast<int>(Side::Heard));
    SideBox->addItem(QStringLiteral("Skimmer hears"), static_cast<int>(Side::Beacon));
    SideBox->setToolTip(QStringLiteral("The side of A and B, for this tab only.\n"
                                       "Heard: A and B are stations heard, the pairs share a skimmer.\n"
                                       "Skimmer hears: A and B are skimmers, the pairs share a station heard."));
    Choices->addWidget(SideBox);
    SlotBox = AddNumberChoice(QStringLiteral("Slot:"), kSlotChoices, QStringLiteral("%1 min"), kDefaultSlotMinutes);
    SectorBox = AddNumberChoice(QStringLiteral("Sector:"), kSectorChoices, QStringLiteral("%1°"), kDefaultSectorDegrees);
    Choices->addStretch();
    Choices->addWidget(SaveButton);
    Verdict = new QLabel;
    Verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Column->addWidget(Verdict);

    // Pairs are made while reading: a new slot needs a new reading.
    connect(SlotBox, &QComboBox::currentIndexChanged, this, [this] {
        if (context_.readChoicesChanged) context_.readChoicesChanged();
    });
    connect(SectorBox, &QComboBox::currentIndexChanged, this, [this] { RedrawGuarded(); });
    connect(SideBox, &QComboBox::currentIndexChanged, this, [this] {
        if (context_.readChoicesChanged) context_.readChoicesChanged();
    });
}

std::optional<Side> CompareTab::OwnSide() const { return static_cast<Side>(SideBox->currentData().toInt()); }

std::vector<std::string> CompareTab::Calls(const std::string&) const {
    const std::string a(Trim(ToText(CallA->text())));
    const std::string b(Trim(ToText(CallB->text())));
    if (a.empty() || b.empty()) throw AppError("Type calls A and B first");
    if (a == b) throw AppError("A and B must be two different calls (both are " + a + ")");
    return {a, b};
}

std::string CompareTab::ReadChoices() const { return "slot " + std::to_string(SlotBox->currentData().toInt()); }

AnalysisTab::Reader CompareTab::MakeReader() {
    const int slot = SlotBox->currentData().toInt();
    return [this, slot](const std::vector<SpotInput>& inputs, const RoadSetup& setup) -> std::function<void()> {
        auto pairs = std::make_shared<const ComparePairs>(CompareCalls(inputs, setup, slot));
        if (pairs->Pairs() == 0 && setup.warn) setup.warn("no pair: " + NoPairText(*pairs));
        return [this, pairs] {
            pairs_ = pairs;
            Verdict->setText(VerdictText(*pairs));
        };
    };
}

std::optional<TabPicture> CompareTab::Picture(const PictureStyle& style) const {
    if (!pairs_) return std::nullopt;
    const int sector = SectorBox->currentData().toInt();
    PictureCaption named;
    named.beacon = pairs_->calls[0] + " " + pairs_->calls[1];
    named.side = pairs_->side;
    named.firstTime = pairs_->firstTime;
    named.lastTime = pairs_->lastTime;
    const std::shared_ptr<const ComparePairs> pairs = pairs_;
    return TabPicture{
        [pairs, sector, style](QPainter& painter, const QRectF& area) { DrawCompare(painter, area, *pairs, sector, style); },
        ComparePictureSize(defaults::kPictureSize), PictureFileName(named, "compare"),
        [pairs, style](QSize view) { return CompareFitSize(*pairs, view, style); }};
}

}  // namespace tarvonel::shell
