/*
 * Builds a foldable strip of filter fields and turns their contents into a SpotFilter. Texts
 * gathers the fields as plain text; Filter parses that, Key joins it into one string for
 * comparison, and ShowSummary shows either the filter's description or the parse error. The side
 * last given to ShowSummary is kept in side_, so a later edit refreshes the summary for the same
 * side. LoadChoices and SaveChoices carry the contents from and to the settings store.
 */
#include "filter_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "check_list.h"
#include "settings_store.h"
#include "text_bridge.h"

namespace tarvonel::shell {

using namespace tarvonel;

namespace {

// A typed field, as wide as `sample` in the field's own font.
QLineEdit* Field(const QString& hint, const QString& sample, const QString& tip) {
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(hint);
    edit->setToolTip(tip);
    // The four extra average characters leave room for the frame and inner margins. The width does
    // not limit the input: longer text scrolls.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(sample) + 4 * edit->fontMetrics().averageCharWidth());
    return edit;
}

// Trimming makes a field holding only blanks count as empty.
std::string TextOf(const QLineEdit* edit) { return ToText(edit->text().trimmed()); }

}  // namespace

// Widgets and inner layouts are created without a parent. Qt gives them to the bar or to Panel
// once their layout is attached, so a new control must be put into a layout to be shown in place
// and deleted with the bar.
FilterBar::FilterBar() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* line = new QHBoxLayout;
    ShowButton = new QToolButton;
    ShowButton->setText(QStringLiteral("Filters"));
    ShowButton->setCheckable(true);
    ShowButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ShowButton->setArrowType(Qt::RightArrow);
    ShowButton->setToolTip(QStringLiteral("Show or fold away the filters: they apply to every tab"));
    line->addWidget(ShowButton);
    Summary = new QLabel;
    Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(Summary, 1);
    column->addLayout(line);

    Panel = new QWidget;
    auto* grid = new QGridLayout(Panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    auto* lists = new QHBoxLayout;
    Bands = new CheckList(QStringLiteral("Bands"), FilterBands());
    Modes = new CheckList(QStringLiteral("Modes"), FilterModes());
    Types = new CheckList(QStringLiteral("Types"), FilterTypes());
    DeConts = new CheckList(QStringLiteral("Skimmers in"), FilterContinents());
    DxConts = new CheckList(QStringLiteral("Heard in"), FilterContinents());
    Modes->setToolTip(QStringLiteral("The tx_mode column; before it, a speed in WPM is CW"));
    DxConts->setToolTip(QStringLiteral("The continents of the stations heard"));
    for (CheckList* list : {Bands, Modes, Types, DeConts, DxConts}) {
        lists->addWidget(list);
        connect(list, &CheckList::changed, this, [this] {
            // The summary is renewed before the signal, so listeners find it up to date. side_ is
            // read when the change happens, not when the connection is made.
            ShowSummary(side_);
            emit changed();
        });
    }
    lists->addStretch(1);
    auto* typed = new QHBoxLayout;
    // This helper captures the constructor's locals by reference and is used only inside it. The
    // slot it connects outlives the constructor and therefore captures this alone.
    auto add = [&](const QString& label, QLineEdit* edit) {
        typed->addWidget(new QLabel(label));
        typed->addWidget(edit);
        // A typed value counts once it is whole: at Enter or when the field is left.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            // Enter on an unaltered field also ends up here, so changed does not prove that a
            // value differs; comparing Key does.
            ShowSummary(side_);
            emit changed();
        });
    };
    const QString time = QStringLiteral("YYYY-MM-DD HH:MM");
    FromEdit = Field(QStringLiteral("YYYY-MM-DD"), time, QStringLiteral("UTC, the first minute taken: YYYY-MM-DD[ HH:MM]"));
    ToEdit = Field(QStringLiteral("YYYY-MM-DD"), time,
                   QStringLiteral("UTC, the last minute taken: YYYY-MM-DD[ HH:MM]; a date alone: to its end"));
    HoursEdit = Field(QStringLiteral("18-22"), QStringLiteral("18-22"),
                      QStringLiteral("UTC hours of each day, both included: 18-22 is 18:00 to 22:59; 22-2 wraps past midnight"));
    PartnersEdit = Field(QStringLiteral("DK8NE,W3OA"), QStringLiteral("DK8NE,W3OA"),
                         QStringLiteral("Heard: only these skimmers. Skimmer hears: only these stations heard"));
    MinSnrEdit = Field(QStringLiteral("dB"), QStringLiteral("-10"), QStringLiteral("Only spots of at least this SNR in dB"));
    add(QStringLiteral("From"), FromEdit);
    add(QStringLiteral("to"), ToEdit);
    add(QStringLiteral("Hours"), HoursEdit);
    add(QStringLiteral("Partners"), PartnersEdit);
    add(QStringLiteral("SNR ≥"), MinSnrEdit);
    typed->addStretch(1);
    grid->addLayout(lists, 0, 0);
    grid->addLayout(typed, 1, 0);
    column->addWidget(Panel);
    Panel->setVisible(false);
    // Setting the button from LoadChoices also emits toggled, so the panel and arrow follow a
    // stored state by this same path. No signal comes when the state stays the same, which is why
    // the folded panel, the right arrow and the unchecked button must agree from the start.
    connect(ShowButton, &QToolButton::toggled, this, [this](bool shown) {
        Panel->setVisible(shown);
        ShowButton->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
    });
    // Comes last because it reads all the fields through Filter.
    ShowSummary(side_);
}

// The one Partners field serves both sides: for Side::Heard its text goes to skimmers, otherwise
// to partners, and the other member is left untouched. The remaining texts do not depend on the
// side.
FilterTexts FilterBar::Texts(Side side) const {
    FilterTexts texts;
    texts.bands = Bands->Text();
    texts.modes = Modes->Text();
    texts.types = Types->Text();
    texts.deConts = DeConts->Text();
    texts.dxConts = DxConts->Text();
    texts.from = TextOf(FromEdit);
    texts.to = TextOf(ToEdit);
    texts.hours = TextOf(HoursEdit);
    (side == Side::Heard ? texts.skimmers : texts.partners) = TextOf(PartnersEdit);
    texts.minSnr = TextOf(MinSnrEdit);
    return texts;
}

// Parses afresh on each call and lets a parse exception through to the caller; ShowSummary is the
// place here that catches it.
SpotFilter FilterBar::Filter(Side side) const { return ParseFilter(Texts(side), side); }

std::string FilterBar::Key() const {
    // The fixed side puts the partners text in skimmers, so the key does not change with the side
    // on show.
    const FilterTexts t = Texts(Side::Heard);
    std::string key;
    for (const std::string* text : {&t.bands, &t.modes, &t.types, &t.deConts, &t.dxConts, &t.from, &t.to, &t.hours,
                                    &t.skimmers, &t.minSnr}) {
        // The line feed before each text keeps neighbours apart: "A" in bands with empty modes
        // differs from empty bands with "A" in modes. The raw text counts, not its meaning, so a
        // key can be made even from text that does not parse.
        key += '\n' + *text;
    }
    return key;
}

void FilterBar::LoadChoices(const SettingsStore& store) {
    // One bad value costs only itself.
    auto read = [&store](const char* name) {
        try {
            return store.ReadString(name, QString());
        } catch (const std::exception&) {
            // A value whose read throws comes back empty, which clears its control instead of
            // leaving the earlier content.
            return QString();
        }
    };
    Bands->SetText(read(setting::kFilterBands));
    Modes->SetText(read(setting::kFilterModes));
    Types->SetText(read(setting::kFilterTypes));
    DeConts->SetText(read(setting::kFilterDeCont));
    DxConts->SetText(read(setting::kFilterDxCont));
    FromEdit->setText(read(setting::kFilterFrom));
    ToEdit->setText(read(setting::kFilterTo));
    HoursEdit->setText(read(setting::kFilterHours));
    PartnersEdit->setText(read(setting::kFilterSkimmers));
    MinSnrEdit->setText(read(setting::kFilterMinSnr));
    // SaveChoices writes 1 or 0; anything but "1", a failed read included, folds the panel.
    ShowButton->setChecked(read(setting::kFilterShown) == QStringLiteral("1"));
    // Setting a line edit from code does not emit editingFinished, so the summary has to be
    // renewed by hand.
    ShowSummary(side_);
}

void FilterBar::SaveChoices(SettingsStore& store) const {
    store.WriteString(setting::kFilterBands, FromText(Bands->Text()));
    store.WriteString(setting::kFilterModes, FromText(Modes->Text()));
    store.WriteString(setting::kFilterTypes, FromText(Types->Text()));
    store.WriteString(setting::kFilterDeCont, FromText(DeConts->Text()));
    store.WriteString(setting::kFilterDxCont, FromText(DxConts->Text()));
    // The typed fields are stored as they stand, neither trimmed nor parsed, so a text in error
    // comes back with its error at the next load.
    store.WriteString(setting::kFilterFrom, FromEdit->text());
    store.WriteString(setting::kFilterTo, ToEdit->text());
    store.WriteString(setting::kFilterHours, HoursEdit->text());
    store.WriteString(setting::kFilterSkimmers, PartnersEdit->text());
    store.WriteString(setting::kFilterMinSnr, MinSnrEdit->text());
    store.WriteInteger(setting::kFilterShown, ShowButton->isChecked() ? 1 : 0);
}

void FilterBar::ShowSummary(Side side) {
    // Stored before parsing, so that the new side holds even when the text is in error.
    side_ = side;
    // The same words as a picture's subtitle.
    try {
        const std::string text = Filter(side).Description();
        Summary->setText(text.empty() ? QStringLiteral("none: every spot") : FromText(text));
        // Takes away the red left by an earlier error.
        Summary->setStyleSheet(QString());
    } catch (const std::exception& error) {
        Summary->setText(FromText(error.what()));
        Summary->setStyleSheet(QStringLiteral("color: #b00000"));
    }
}

}  // namespace tarvonel::shell
