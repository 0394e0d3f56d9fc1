// The window as it first opens: controls, texts, places, tab order and title.
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include "app_title.h"
#include "control_factory.h"
#include "form_reporter.h"
#include "shell_test_support.h"

namespace tarvonel::shell::test {
namespace {

// Checks the window as it opens, and how it lays itself out when resized, against tables of
// expected controls and labels. The tables are in design pixels; WindowLayout opens a window,
// takes the metrics for its screen and font, and scales each expected value before comparing, so
// the same rows serve different screens and fonts. The tests on WindowTest open their own window
// to look at start values and the grid box, and the title test needs no window. The order of rows
// in kControls is itself an expectation: it is the tab order.
struct ControlRow {
    const char* name;
    // Compared through QObject::inherits, which needs the full name with its namespace and also
    // accepts a derived class.
    const char* className;
    QRect geometry;  // design pixels
    // Also empty for the kinds of control that TextOf does not read, such as the lists, the log
    // and the date box.
    const char* text;
    // Expected value of the control's hint property, which is checked apart from its tooltip.
    const char* hint;
};

// Focusable controls in tab order.
const ControlRow kControls[] = {
    {"DriveComboBox1", "tarvonel::shell::DriveList", {88, 8, 161, 19}, "", ""},
    {"DirectoryListBox1", "tarvonel::shell::FolderList", {256, 8, 177, 73}, "", ""},
    {"FileListBox1", "tarvonel::shell::FileList", {448, 8, 161, 65}, "", ""},
    {"Memo1", "QPlainTextEdit", {88, 96, 297, 57}, "", ""},
    {"Button1", "QPushButton", {88, 64, 129, 25}, "Process File", "Process CSV file data"},
    {"Edit1", "QLineEdit", {464, 88, 81, 21}, "QF55HJ", ""},
    {"Button2", "QPushButton", {416, 152, 129, 17}, "Make skimmers file", "Past clipboard into skimmers file"},
    {"Button3", "QPushButton", {416, 200, 129, 25}, "Process skimmer data", "Skimmers + calls.txt -> skim.txt"},
    {"Button4", "QPushButton", {416, 128, 129, 17}, "Open browser", "Opens browser, use Ctrl-A then Ctrl-C"},
    {"Edit2", "QLineEdit", {88, 32, 73, 21}, "QZ7RLM", ""},
    {"Button6", "QPushButton", {560, 128, 75, 17}, "VKcalls", ""},
    {"Button5", "QPushButton", {560, 152, 73, 17}, "calls.txt", ""},
    {"Button7", "QPushButton", {558, 177, 73, 17}, "ctybasic.txt", ""},
    {"DateEdit1", "QDateEdit", {144, 204, 100, 21}, "", "RBN archive day to fetch"},
    {"Button8", "QPushButton", {252, 204, 81, 21}, "Fetch day", "Fetch the day's zip into the folder of the file list"},
};

// One expected label. Only its position is given, not its size, because the width its text needs
// depends on the font.
struct LabelRow {
    const char* name;
    QPoint place;
    const char* caption;  // as seen after the first activation
    const char* hint;
    // When set, the caption's text must end at least kGap before this control's left edge; nullptr
    // skips that check.
    const char* captions;  // the control whose caption it is; none for free text
    bool keepsGap;         // may move off its place to keep a gap beside its caption or field
};

const LabelRow kLabels[] = {
    {"Label1", {8, 240},
     "Utilty to change date coding in RBN CSV files from  YYYY-MM-DD to DD/MM/YYYY format and add bearing", "",
     nullptr, false},
    {"Label2", {416, 268}, "", "", nullptr, true},
    {"Label3", {416, 88}, "Ref Grid:", "Ref Grid", "Edit1", true},
    {"Label4", {24, 32}, "Beacon call", "Beacon call", "Edit2", true},
    {"Label5", {8, 8}, "CSV selection:", "", "DriveComboBox1", true},
    {"Label6", {120, 184}, "", "", nullptr, true},
    {"Label7", {272, 184}, "", "", nullptr, true},
    {"Label8", {88, 184}, "Lines:", "", "Label6", false},
    {"Label9", {216, 184}, "Matches:", "", "Label7", false},
    {"Label10", {492, 268}, "", "", nullptr, true},
    {"Label11", {560, 112}, "Latest:", "", nullptr, false},
    {"Label12", {599, 268}, "", "", nullptr, true},
    {"Label13", {88, 208}, "RBN day:", "", "DateEdit1", true},
    {"Label14", {352, 268}, "Skimmers:", "", "Label2", false},
    {"Label15", {468, 268}, "VK:", "", "Label10", false},
    {"Label16", {546, 268}, "Prefixes:", "", "Label12", false},
};

// A caption's gap, in design pixels: a few, as any form leaves them.
constexpr int kGap = 6;

// Gives a null string for any other kind of widget. Qt compares that equal to the empty text in
// the tables, so such rows still pass.
QString TextOf(const QWidget* control) {
    if (auto* button = qobject_cast<const QPushButton*>(control)) return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    return QString();
}

// Gives each layout test a freshly opened window and the metrics to scale design pixels with.
class WindowLayout : public WindowTest {
protected:
    // The window has to be open first, because the metrics are taken from the screen it is on.
    void SetUp() override {
        form_ = OpenWindow();
        metrics_ = MetricsFor(form_->screen(), QApplication::font());
    }
    // Scales position and size separately, so the expected right edge is Scaled(x) +
    // Scaled(width), not Scaled(x + width).
    QRect Scaled(const QRect& r) const {
        return {metrics_.Scaled(r.x()), metrics_.Scaled(r.y()), metrics_.Scaled(r.width()), metrics_.Scaled(r.height())};
    }
    // Searches by object name through all levels of children and gives null when there is none, so
    // renaming a control's object breaks its row.
    QWidget* Control(const char* name) const { return form_->findChild<QWidget*>(QString::fromLatin1(name)); }

    std::unique_ptr<TForm1> form_;
    LayoutMetrics metrics_;
};

TEST_F(WindowLayout, EveryControlHasItsKindPlaceTextAndHiddenHint) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget* control = Control(row.name);
        // A missing control ends the whole test here, since the checks below use the pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->inherits(row.className));
        EXPECT_EQ(control->geometry(), Scaled(row.geometry));
        EXPECT_EQ(TextOf(control), QString::fromLatin1(row.text));
        EXPECT_EQ(control->property("hint").toString(), QString::fromLatin1(row.hint));
        // Each button says what it does and needs; nothing else has a tooltip.
        EXPECT_EQ(control->toolTip().isEmpty(), !control->inherits("QPushButton"));
        EXPECT_EQ(control->font().pixelSize(), metrics_.font.pixelSize());
    }
    // Vertical places must match exactly. Sideways, a row with keepsGap may be off by the scaled
    // gap plus 2: at a scale of 1 that is 8 pixels, so Label3, designed at 416, may stand from 408
    // to 424. The other rows must match exactly.
    for (const LabelRow& row : kLabels) {
        SCOPED_TRACE(row.name);
        auto* label = qobject_cast<QLabel*>(Control(row.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->y(), metrics_.Scaled(row.place.y()));
        // Moved, if at all, by about the gap it keeps.
        EXPECT_NEAR(label->x(), metrics_.Scaled(row.place.x()), row.keepsGap ? metrics_.Scaled(kGap) + 2 : 0);
        EXPECT_EQ(label->text(), QString::fromLatin1(row.caption));
        EXPECT_EQ(label->property("hint").toString(), QString::fromLatin1(row.hint));
        EXPECT_TRUE(label->toolTip().isEmpty());
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(form_->ProgressBar1->geometry(), Scaled({88, 160, 297, 17}));
    EXPECT_EQ(form_->ProgressBar1->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowLayout, TabGoesThroughTheControlsInDesignOrder) {
    EXPECT_EQ(QApplication::focusWidget(), form_->DriveComboBox1);
    QStringList expected;
    for (const ControlRow& row : kControls) expected << QString::fromLatin1(row.name);
    QStringList order;
    QWidget* at = form_->DriveComboBox1;
    // The focus chain is a ring, so the walk ends on coming back to its start; testing the
    // condition first would end it before the first step. The ring also holds widgets that are not
    // in the table, and these are passed over by name.
    do {
        if (expected.contains(at->objectName()) && !order.contains(at->objectName())) order << at->objectName();
        at = at->nextInFocusChain();
    } while (at != form_->DriveComboBox1);
    EXPECT_EQ(order, expected);
}

TEST_F(WindowLayout, CaptionsFitTheirControls) {
    const QFontMetrics text(metrics_.font);
    for (const ControlRow& row : kControls) {
        auto* button = qobject_cast<QPushButton*>(Control(row.name));
        if (!button) continue;
        SCOPED_TRACE(row.name);
        // Asks the style for the area left for the caption inside the button's frame, because the
        // button's full width would be too generous.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(text.horizontalAdvance(button->text()), room.width());
    }
    // A caption ends a few pixels before the control it names, and nothing runs off
    // the window.
    for (const LabelRow& row : kLabels) {
        SCOPED_TRACE(row.name);
        const QWidget* label = Control(row.name);
        // Measured from the text, not from the label's width, since a label can be wider than what
        // it shows.
        const int end = label->x() + text.horizontalAdvance(TextOf(label));
        EXPECT_LE(end, form_->width());
        if (row.captions) {
            // At a scale of 1, for example, Edit1 starts at 464, so the text of Label3 must end at
            // 458 or before.
            EXPECT_LE(end + metrics_.Scaled(kGap), Control(row.captions)->x());
        }
    }
    // The date and its drop-down arrow fit the box.
    EXPECT_GE(form_->DateEdit1->width(), form_->DateEdit1->sizeHint().width());
}

// Counts as large as the tables give (skim.txt some 5,000 lines, ctybasic.txt some
// 30,000), and every control of the window keeps clear of every other.
TEST_F(WindowLayout, NothingOverlapsWithLargeCounts) {
    // A separate reporter writes straight into this window's labels, so large counts can be shown
    // without large tables or a run.
    FormReporter reporter({form_->Memo1, form_->Label2, form_->Label6, form_->Label7, form_->Label10, form_->Label12,
                           form_->ProgressBar1});
    // Five digits for each count, the widest that the expected table sizes need.
    for (Count count : {Count::SkimLines, Count::SpotLines, Count::Matches, Count::VkLines, Count::CountryLines}) {
        reporter.ShowCount(count, 99999);
    }
    // Direct children only: the inner parts of a list or the log lie within their parent and would
    // count as overlaps.
    const QList<QWidget*> controls = form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(form_->rect().contains(controls[i]->geometry())) << controls[i]->objectName().toStdString();
        // Starting after i compares each pair once and never a control with itself. Edges that
        // merely touch do not count as intersecting.
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << controls[i]->objectName().toStdString() << " and " << controls[j]->objectName().toStdString();
        }
    }
}

TEST_F(WindowLayout, ControlsKeepTheirPlacesAtTheDesignedSizeAndTheLogAndTheListsGrowBeyondIt) {
    const QSize design(metrics_.Scaled(648), metrics_.Scaled(291));
    // Wider and lower: the right column moves right by the added width, the log
    // takes it all, the lists half each; nothing moves down.
    form_->resize(design.width() + 300, design.height() / 2);
    // translated moves the whole rectangle, while adjusted in the lines below moves single edges,
    // which tells a control that moves from one that grows.
    EXPECT_EQ(form_->Button3->geometry(), Scaled({416, 200, 129, 25}).translated(300, 0));
    EXPECT_EQ(form_->Memo1->geometry(), Scaled({88, 96, 297, 57}).adjusted(0, 0, 300, 0));
    EXPECT_EQ(form_->DirectoryListBox1->geometry(), Scaled({256, 8, 177, 73}).adjusted(0, 0, 150, 0));
    // The left edge moves by 150, as far as the folder list's right edge does, so the gap between
    // the lists stays the same while each gains 150.
    EXPECT_EQ(form_->FileListBox1->geometry(), Scaled({448, 8, 161, 65}).adjusted(150, 0, 300, 0));
    EXPECT_EQ(form_->Label1->pos(), QPoint(metrics_.Scaled(8), metrics_.Scaled(240)));
    // Higher: the lists and the log share the added height, what lies below moves down.
    form_->resize(design.width(), design.height() + 200);
    // The top edge moves down by the 100 the lists gain and the bottom edge by 200, so the log
    // itself grows by the other 100.
    EXPECT_EQ(form_->Memo1->geometry(), Scaled({88, 96, 297, 57}).adjusted(0, 100, 0, 200));
    EXPECT_EQ(form_->FileListBox1->geometry(), Scaled({448, 8, 161, 65}).adjusted(0, 0, 0, 100));
    EXPECT_EQ(form_->ProgressBar1->geometry(), Scaled({88, 160, 297, 17}).translated(0, 200));
    // Only the file list grows above the right column, so its buttons move down by 100, while the
    // progress bar below the log moves by the full 200.
    EXPECT_EQ(form_->Button3->geometry(), Scaled({416, 200, 129, 25}).translated(0, 100));
    EXPECT_EQ(form_->Label1->pos(), QPoint(metrics_.Scaled(8), metrics_.Scaled(240) + 200));
    // Back at the designed size every control is where it was designed.
    form_->resize(design);
    // Coming back after two resizes shows that places follow from the current size alone and that
    // no shift adds up.
    EXPECT_EQ(form_->Button3->geometry(), Scaled({416, 200, 129, 25}));
    EXPECT_EQ(form_->Memo1->geometry(), Scaled({88, 96, 297, 57}));
    EXPECT_EQ(form_->Label1->pos(), QPoint(metrics_.Scaled(8), metrics_.Scaled(240)));
}

TEST_F(WindowTest, FirstStartOpensWithTheDefaults) {
    // Has to be read before the window opens, because opening it moves the working folder to the
    // parent.
    const auto startFolder = WorkingFolder();
    auto form = OpenWindow();
    EXPECT_TRUE(shell_.errorBoxes.empty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvonel  de Korvessa"));
    EXPECT_EQ(form->pos(), QPoint(30, 30));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("QF55HJ"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("QZ7RLM"));
    EXPECT_EQ(form->RefGrid, "QF55HJ");
    // The folder holds no tables and nothing has been run, so the counts are blank rather than 0.
    for (QLabel* count : {form->Label2, form->Label6, form->Label7, form->Label10, form->Label12}) {
        EXPECT_TRUE(count->text().isEmpty()) << count->objectName().toStdString();
    }
    // An empty log reads as one empty line, not as an empty list.
    EXPECT_EQ(MemoLines(*form), QStringList{QString()});
    EXPECT_EQ(form->ProgressBar1->value(), 0);
    // Stops here if there is no list, since the next two checks go through the pointer.
    ASSERT_TRUE(form->SkimList);
    EXPECT_TRUE(form->SkimList->IsSorted());
    EXPECT_TRUE(form->SkimList->Empty());
    // The lists, the working folder and the data folder open on the folder that
    // holds the start-up folder.
    const auto parent = startFolder.parent_path();
    EXPECT_EQ(WorkingFolder(), parent);
    EXPECT_EQ(form->DirectoryListBox1->Directory(), Shown(parent));
    EXPECT_EQ(form->FileListBox1->Directory(), Shown(parent));
    // DataFolder ends in a separator, unlike the folders the two lists give.
    EXPECT_EQ(form->DataFolder, Shown(parent) + QDir::separator());
}

TEST_F(WindowTest, RefGridFollowsEveryChangeOfTheGridBox) {
    auto form = OpenWindow();
    form->Edit1->clear();
    EXPECT_EQ(form->RefGrid, "");
    // The leading space stays in the box but is left out of RefGrid.
    QTest::keyClicks(form->Edit1, QStringLiteral(" JO22"));
    EXPECT_EQ(form->RefGrid, "JO22");
    // The closing tab adds no character to the box or to RefGrid.
    QTest::keyClicks(form->Edit1, QStringLiteral("AB\t"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral(" JO22AB"));
    EXPECT_EQ(form->RefGrid, "JO22AB");
}

// The title is the file name without its folder and last extension, with the first letter upper
// case and the rest lower case. So /opt/Tar.Vonel.exe becomes Tar.Vonel and then Tar.vonel.
TEST(WindowTitle, IsTheProgramNameCapitalised) {
    struct Row {
        const char* name;
        const char* programPath;
        const char* title;
    };
    const Row rows[] = {
        {"built_name", "/usr/local/bin/tarvonel", "Tarvonel"},
        {"windows_upper_case", "C:/Tools/TARVONEL.EXE", "Tarvonel"},
        {"mixed_case", "/opt/tarVONEL", "Tarvonel"},
        {"already_a_title", "/opt/Tarvonel.exe", "Tarvonel"},
        {"only_last_extension_goes", "/opt/Tar.Vonel.exe", "Tar.vonel"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ApplicationTitle(QString::fromLatin1(row.programPath)), QString::fromLatin1(row.title)) << row.name;
    }
}

}  // namespace
}  // namespace tarvonel::shell::test
