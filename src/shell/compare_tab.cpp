/*
 * Turns the fields of the comparison tab into a reading, then shows its result as a verdict, a
 * table and a picture. MakeReader takes every choice from the widgets up front and returns a
 * function for the reading thread; that one computes the pairs and returns a second function,
 * which stores them in pairs_ and fills the widgets on the window's thread. Picture draws from
 * pairs_ alone, apart from the sector, so a new sector needs only a redraw, while the slot, the
 * side and the choices of turns ask the window for a new reading.
 */
#include "compare_tab.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/compare_table.h"
#include "analysis/compare_tally.h"
#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "analysis/turn_tally.h"
#include "call_field.h"
#include "common/app_error.h"
#include "common/defaults.h"
#include "common/text_rules.h"
#include "drawing/compare_picture.h"
#include "spots_tabs.h"
#include "text_bridge.h"

namespace tarvonel::shell {

namespace {

// The default slot must stay among these: AddNumberChoice selects it by value, and a value not
// found would leave the box blank and read as 0 minutes.
constexpr int kSlotChoices[] = {1, 2, 5, 10, 15, 30, 60};
// From the re-spot time up: shorter turns are for the command line's --force.
constexpr int kTurnChoices[] = {10, 15, 20, 30, 60};

// The verdicts and the filters in force as the table's last lines have them,
// without the comment marks.
QString VerdictText(const ComparePairs& pairs) {
    // The text must end in a newline, as the filters' line added here does: the loop moves on to
    // end + 1, which would wrap round to 0 if no newline were found. "# x\n# y\n" becomes "x\ny",
    // with no break at the end, so the label gets no blank last line.
    std::string lines = CompareVerdicts(pairs) + (pairs.filters.empty() ? std::string() : "# " + pairs.filters + "\n");
    std::string text;
    for (std::size_t at = 0; at < lines.size();) {
        std::size_t end = lines.find('\n', at);
        std::string line = lines.substr(at, end - at);
        if (line.starts_with("# ")) line.erase(0, 2);
        text += (text.empty() ? "" : "\n") + line;
        at = end + 1;
    }
    return FromText(text);
}

}  // namespace

CompareTab::CompareTab(const TabContext& context)
    : AnalysisTab(context, QStringLiteral("Type calls A and B, choose spot files above, then press Read to compare them here.")) {
    View->setMinimumWidth(defaults::kSmallestChart);  // a chart keeps its labels apart from there
    MethodBox = new QComboBox;
    MethodBox->addItem(QStringLiteral("Two calls"));
    MethodBox->addItem(QStringLiteral("One call, in turns"));
    MethodBox->setToolTip(QStringLiteral("Two calls: A and B on the air at once.\n"
                                         "One call, in turns: call A sends with antenna A for a turn, then B, and so on."));
    Choices->addWidget(MethodBox);
    Choices->addWidget(new QLabel(QStringLiteral("A:")));
    CallA = new QLineEdit;
    Choices->addWidget(CallA);
    Choices->addWidget(new QLabel(QStringLiteral("B:")));
    CallB = new QLineEdit;
    // A call of seven characters shows whole however narrow the row.
    for (QLineEdit* call : {CallA, CallB}) {
        call->setMinimumWidth(CallFieldWidth(*call));
        // The ceiling is ten wide letters, but it is never set below the floor from the line
        // before.
        call->setMaximumWidth(std::max(call->minimumWidth(), fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM"))));
    }
    Choices->addWidget(CallB);
    SideBox = new QComboBox;
    // The side travels as the item's data, which OwnSide casts back, so the items can change order
    // or wording freely.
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

    // The turns' choices on a row of their own, under the first: beside the calls
    // they would not fit a small window.
    TurnsRow = new QWidget;
    auto* turns = new QHBoxLayout(TurnsRow);
    turns->setContentsMargins(0, 0, 0, 0);
    turns->addWidget(new QLabel(QStringLiteral("Turn:")));
    TurnBox = new QComboBox;
    for (const int minutes : kTurnChoices) TurnBox->addItem(QStringLiteral("%1 min").arg(minutes), minutes);
    // Selected by value, so kRespotMinutes has to be one of kTurnChoices or the box starts with
    // nothing chosen.
    TurnBox->setCurrentIndex(TurnBox->findData(kRespotMinutes));
    turns->addWidget(TurnBox);
    FirstBox = new QComboBox;
    FirstBox->addItem(QStringLiteral("A first"));
    FirstBox->addItem(QStringLiteral("B first"));
    FirstBox->setToolTip(QStringLiteral("The antenna of the first turn"));
    turns->addWidget(FirstBox);
    NamesEdit = new QLineEdit;
    NamesEdit->setPlaceholderText(QStringLiteral("Yagi,Vertical"));
    NamesEdit->setToolTip(QStringLiteral("The antennas' names, A's and B's, split by a comma"));
    NamesEdit->setMaximumWidth(CallA->maximumWidth() * 3 / 2);
    turns->addWidget(NamesEdit);
    // The sample is a whole time with two wide letters more, which leaves room for the field's
    // margins and frame.
    const int timeWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00MM"));
    auto timeEdit = [&](const QString& label, const QString& tip) {
        turns->addWidget(new QLabel(label));
        auto* edit = new QLineEdit;
        edit->setPlaceholderText(QStringLiteral("YYYY-MM-DD HH:MM"));
        edit->setToolTip(tip);
        edit->setMaximumWidth(timeWidth);
        turns->addWidget(edit);
        return edit;
    };
    StartEdit = timeEdit(QStringLiteral("Start:"), QStringLiteral("The first turn's start, UTC; empty: the first spot's turn,\n"
                                                                  "counted in whole turns from midnight UTC"));
    EndEdit = timeEdit(QStringLiteral("End:"), QStringLiteral("The end of the last turn, UTC (a spot at it is out); empty: to the last spot"));
    turns->addStretch();
    // The base class has already put the row of choices at index 0 and the scroll area after it,
    // so index 1 lands between the two.
    Column->insertWidget(1, TurnsRow);

    // The verdict, and beside it the choice of the table under it: the row of
    // choices above is full at the window's first size.
    auto* verdictRow = new QHBoxLayout;
    Verdict = new QLabel;
    Verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verdictRow->addWidget(Verdict, 1);
    PerSkimmerBox = new QCheckBox(QStringLiteral("Per skimmer"));
    PerSkimmerBox->setToolTip(QStringLiteral("A table of each skimmer's pairs (each station heard's, on the skimmer side):\n"
                                             "one that gives most of them could make the verdict alone"));
    verdictRow->addWidget(PerSkimmerBox, 0, Qt::AlignTop);
    UnderView->addLayout(verdictRow);
    PartnerTable = new QTableWidget;
    PartnerTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PartnerTable->verticalHeader()->setVisible(false);
    PartnerTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Rows of one line each, six of them at most: the picture above keeps its room.
    PartnerTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Seven rows are the header and six partners, with 4 pixels to spare: at a font height of 14 a
    // row takes 20, so the table is 60 to 144 pixels high.
    PartnerTable->setMaximumHeight((fontMetrics().height() + 6) * 7 + 4);
    PartnerTable->setMinimumHeight((fontMetrics().height() + 6) * 3);
    PartnerTable->setVisible(false);
    UnderView->addWidget(PartnerTable);
    // Showing or hiding the table changes the layout under the view, and the base class answers
    // that layout request with a redraw, so the picture is fitted to the room left.
    connect(PerSkimmerBox, &QCheckBox::toggled, PartnerTable, &QWidget::setVisible);

    // Pairs are made while reading: a new slot needs a new reading.
    connect(SlotBox, &QComboBox::currentIndexChanged, this, [this] {
        if (context_.readChoicesChanged) context_.readChoicesChanged();
    });
    // The sector plays no part in making the pairs, so the reading in hand is drawn again as it
    // is.
    connect(SectorBox, &QComboBox::currentIndexChanged, this, [this] { RedrawGuarded(); });
    connect(SideBox, &QComboBox::currentIndexChanged, this, [this] {
        if (context_.readChoicesChanged) context_.readChoicesChanged();
    });
    // Each method shows only its own choices.
    auto showMethod = [this] {
        const bool turns = InTurns();
        CallB->setEnabled(!turns);
        SlotBox->setEnabled(!turns);
        TurnsRow->setVisible(turns);
    };
    // Called once by hand, because the boxes are connected only below and the first method would
    // otherwise show the row of turns.
    showMethod();
    for (QComboBox* box : {MethodBox, TurnBox, FirstBox}) {
        // The fields are brought in line with the method before the window hears of the change.
        connect(box, &QComboBox::currentIndexChanged, this, [this, showMethod] {
            showMethod();
            if (context_.readChoicesChanged) context_.readChoicesChanged();
        });
    }
    connect(NamesEdit, &QLineEdit::textChanged, this, [this] {
        if (context_.readChoicesChanged) context_.readChoicesChanged();
    });
    // A time counts once it is whole: at Enter or when the field is left.
    for (QLineEdit* edit : {StartEdit, EndEdit}) {
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (context_.readChoicesChanged) context_.readChoicesChanged();
        });
    }
}

// Depends on the order in which the constructor adds the two methods: "One call, in turns" must
// stay the second item.
bool CompareTab::InTurns() const { return MethodBox->currentIndex() == 1; }

// This tab always gives a side of its own, so the window's choice never applies to it.
std::optional<Side> CompareTab::OwnSide() const { return static_cast<Side>(SideBox->currentData().toInt()); }

// The window's call is ignored in favour of the tab's own fields. In turns only A is needed, and
// whatever B still holds is neither checked nor returned. Missing or equal calls end in an
// AppError, whose text is meant for the user.
std::vector<std::string> CompareTab::Calls(const std::string&) const {
    const std::string a(Trim(ToText(CallA->text())));
    if (InTurns()) {
        if (a.empty()) throw AppError("Type call A first: the station that sends in turns");
        return {a};
    }
    const std::string b(Trim(ToText(CallB->text())));
    if (a.empty() || b.empty()) throw AppError("Type calls A and B first");
    if (a == b) throw AppError("A and B must be two different calls (both are " + a + ")");
    return {a, b};
}

// The leading word keeps the two methods apart, and the line breaks keep the names, start and end
// apart, so a time moved from one field to the other gives a different text. Ten-minute turns, A
// first, with empty times give "turns 10 A Yagi,Vertical" and two line breaks. The side is left
// out because OwnSide reports it, and the sector because it only affects drawing.
std::string CompareTab::ReadChoices() const {
    if (InTurns()) {
        return "turns " + std::to_string(TurnBox->currentData().toInt()) + (FirstBox->currentIndex() == 0 ? " A " : " B ") +
               ToText(NamesEdit->text()) + '\n' + ToText(StartEdit->text().trimmed()) + '\n' +
               ToText(EndEdit->text().trimmed());
    }
    return "slot " + std::to_string(SlotBox->currentData().toInt());
}

// Everything is read and checked here, before a reading starts: a bad time or name throws at once,
// and the function returned carries plain copies, so later edits cannot reach a reading under way.
AnalysisTab::Reader CompareTab::MakeReader() {
    const int slot = SlotBox->currentData().toInt();
    std::optional<TurnPlan> plan;
    std::array<std::string, 2> names;
    if (InTurns()) {
        plan = TurnPlan{TurnBox->currentData().toInt(), FirstBox->currentIndex() == 0, std::nullopt, std::nullopt};
        // The command line's --start and --end, in its words.
        auto time = [](const QLineEdit* edit, const char* what) -> std::optional<std::int64_t> {
            const std::string text = ToText(edit->text().trimmed());
            if (text.empty()) return std::nullopt;
            const std::optional<std::int64_t> at = TurnTime(text);
            if (!at) throw AppError(std::string(what) + " must be a UTC time YYYY-MM-DD HH:MM (got " + text + ")");
            return at;
        };
        plan->start = time(StartEdit, "The start");
        plan->end = time(EndEdit, "The end");
        // The order is checked only when both times are given, and equal times are refused too: a
        // start and an end both at 10:00 would leave no turn between them.
        if (plan->start && plan->end && *plan->end <= *plan->start) throw AppError("The end must come after the start");
        const auto named = AntennaNames(ToText(NamesEdit->text()));
        if (!named) throw AppError("The antennas' names must be two different names, A's and B's, split by a comma");
        names = *named;
    }
    // This body runs off the window's thread, so it must touch neither widgets nor pairs_. It
    // captures the tab only to hand it to the inner function, which has to run while the tab still
    // exists.
    return [this, slot, plan, names](const std::vector<SpotInput>& inputs, const RoadSetup& setup) -> std::function<void()> {
        // The presence of a plan picks the method, so the slot goes unused in turns. The result
        // stays writable just long enough to receive its filters, then is shared as const.
        auto read = std::make_shared<ComparePairs>(plan ? CompareTurns(inputs, setup, *plan, names)
                                                        : CompareCalls(inputs, setup, slot));
        read->filters = FiltersOf(setup);
        std::shared_ptr<const ComparePairs> pairs = std::move(read);
        // No pair is a warning, not an error: the empty result still goes on to be shown. The
        // warning function is optional, hence the test before each call.
        if (pairs->Pairs() == 0 && setup.warn) setup.warn("no pair: " + NoPairText(*pairs));
        for (const std::string& warning : DominanceWarnings(*pairs))
            if (setup.warn) setup.warn(warning);
        return [this, pairs] {
            // Must come first, since FillPartnerTable reads the table from pairs_.
            pairs_ = pairs;
            Verdict->setText(VerdictText(*pairs));
            FillPartnerTable();
        };
    };
}

void CompareTab::FillPartnerTable() {
    // The command line's own table, cell by cell: the window shows what it prints.
    const QStringList lines = FromText(PartnerTableCsv(*pairs_)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    PartnerTable->clear();
    PartnerTable->setRowCount(static_cast<int>(lines.size()) - 1);
    PartnerTable->setColumnCount(static_cast<int>(lines.front().split(QLatin1Char(',')).size()));
    PartnerTable->setHorizontalHeaderLabels(lines.front().split(QLatin1Char(',')));
    for (qsizetype row = 1; row < lines.size(); ++row) {
        const QStringList cells = lines[row].split(QLatin1Char(','));
        for (qsizetype column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // The first column keeps the default alignment; the rest line up on the right, so
            // figures can be compared down a column.
            if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            PartnerTable->setItem(static_cast<int>(row - 1), static_cast<int>(column), item);
        }
    }
}

std::optional<TabPicture> CompareTab::Picture(const PictureStyle& style) const {
    // Until a reading has delivered its pairs there is nothing to draw, and the base class shows
    // the hint instead.
    if (!pairs_) return std::nullopt;
    const int sector = SectorBox->currentData().toInt();
    PictureCaption named;
    // The method is taken from the reading held, not from MethodBox, which the user may have
    // changed since.
    named.beacon = pairs_->turnMinutes > 0 ? pairs_->station + " " + pairs_->calls[0] + " " + pairs_->calls[1]
                                           : pairs_->calls[0] + " " + pairs_->calls[1];
    named.side = pairs_->side;
    named.firstTime = pairs_->firstTime;
    named.lastTime = pairs_->lastTime;
    // The functions below hold their own share of the pairs, so a picture handed out stays valid
    // when a later reading replaces pairs_.
    const std::shared_ptr<const ComparePairs> pairs = pairs_;
    return TabPicture{
        [pairs, sector, style](QPainter& painter, const QRectF& area) { DrawCompare(painter, area, *pairs, sector, style); },
        ComparePictureSize(defaults::kPictureSize), PictureFileName(named, "compare"),
        [pairs, style](QSize view) { return CompareFitSize(*pairs, view, style); }};
}

}  // namespace tarvonel::shell
