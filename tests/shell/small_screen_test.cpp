// The analysis window on a small screen: one of 911 x 493, the room that a scale
// factor of 1.5 leaves of a 1366 x 740 screen, less than the window's content
// would take with the filter rows open.
#include <cstdlib>
#include <filesystem>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "analysis_inputs.h"
#include "compare_tab.h"
#include "feed_server.h"
#include "filter_bar.h"
#include "live_tab.h"
#include "pictures_window.h"
#include "shell_test_support.h"

namespace tarvonel::shell::test {
namespace {

// The offscreen platform with that one screen, set before the application starts;
// a platform named otherwise is left as it is, and the test says so. The Windows
// build's Qt has no offscreen platform (its headless one, minimal, takes no screens).
#ifndef _WIN32
TempDir& ScreenFolder() {
    static TempDir folder;
    return folder;
}
#endif
const bool kSmallScreen = [] {
#ifdef _WIN32
    return false;
#else
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen") return false;
    const std::filesystem::path config = ScreenFolder() / "screen.json";
    WriteFile(config, R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 911, "height": 493,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(QString::fromStdString(config.string())));
    return true;
#endif
}();

constexpr char kNoSmallScreen[] =
#ifdef _WIN32
    "the Windows build's Qt has no offscreen platform: no small screen";
#else
    "QT_QPA_PLATFORM names a platform other than offscreen: no small screen";
#endif

constexpr char kHeader[] = "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\r\n";
// QZ1AAA and QZ2BBB heard by QZ9XYZ in three 10-minute slots: three pairs.
constexpr char kDay[] =
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ1AAA,QZ,EU,CW,20,2021-01-15 07:01:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ2BBB,QZ,EU,CW,10,2021-01-15 07:02:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ1AAA,QZ,EU,CW,21,2021-01-15 07:11:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ2BBB,QZ,EU,CW,10,2021-01-15 07:12:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ1AAA,QZ,EU,CW,22,2021-01-15 07:21:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ2BBB,QZ,EU,CW,10,2021-01-15 07:22:00,22,CQ\r\n";

class SmallScreenTest : public WindowTest {
protected:
    SmallScreenTest() {
        root_ = WorkingFolder().parent_path();
        CopyFixtures("shell/data", root_ / "data");
        std::filesystem::create_directories(root_ / "spots");
        WriteFile(root_ / "spots" / "20210115.csv", std::string(kHeader) + kDay);
        StartIn(root_ / "data" / "start");
    }

    // The analysis window of a main window showing the spot folder, Compare read
    // for QZ1AAA and QZ2BBB with the filter rows open and the table shown.
    PicturesWindow& OpenCompare() {
        form_ = OpenWindow();
        EnterFolderByKey(*form_, root_);
        EnterFolderByKey(*form_, root_ / "spots");
        QTest::mouseClick(form_->Button9, Qt::LeftButton);
        PicturesWindow& window = *form_->Pictures;
        window.Inputs->Files->item(0)->setSelected(true);
        window.Tabs->setCurrentWidget(window.Compare);
        window.Compare->CallA->setText(QStringLiteral("QZ1AAA"));
        window.Compare->CallB->setText(QStringLiteral("QZ2BBB"));
        window.Compare->SideBox->setCurrentIndex(window.Compare->SideBox->findText(QStringLiteral("Heard")));
        window.Filters->ShowButton->setChecked(true);
        window.Compare->PerSkimmerBox->setChecked(true);
        QTest::mouseClick(window.Inputs->ReadButton, Qt::LeftButton);
        // A guard against a hang, not a measure.
        for (int i = 0; i < 12000 && window.Reading(); ++i) QTest::qWait(5);
        EXPECT_FALSE(window.Reading()) << "the reading never ended";
        QCoreApplication::processEvents();
        for (const auto& box : shell_.errorBoxes) ADD_FAILURE() << "error box: " << box.message.toStdString();
        return window;
    }

    // The analysis window of a main window on the data folder, its Live tab shown.
    PicturesWindow& OpenLive() {
        form_ = OpenWindow();
        form_->Edit1->setText(QStringLiteral("JN97"));
        QTest::mouseClick(form_->Button9, Qt::LeftButton);
        PicturesWindow& window = *form_->Pictures;
        window.Tabs->setCurrentWidget(window.Live);
        return window;
    }

    std::filesystem::path root_;
    std::unique_ptr<TForm1> form_;
};

// A control as a failure names it: its class, and its text where it has one.
std::string Described(const QWidget* control) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(control)) text = label->text().left(30);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) text = button->text();
    return std::string(control->metaObject()->className()) + " \"" + text.toStdString() + "\"";
}

// Each of `controls` lies whole inside `room` and over none of the others (all in
// the window's coordinates).
void ExpectWholeAndApart(const QWidget& window, const std::vector<const QWidget*>& controls, const QRect& room) {
    auto placed = [&window](const QWidget* control) { return QRect(control->mapTo(&window, QPoint(0, 0)), control->size()); };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(room.contains(placed(controls[i]))) << Described(controls[i]) << " is cut";
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(placed(controls[i]).intersects(placed(controls[j])))
                << Described(controls[i]) << " and " << Described(controls[j]) << " overlap";
        }
    }
}

// With the filter rows open and the per-skimmer table shown, at the window's first
// size and at its least, the Compare tab's controls keep apart and whole: the
// verdict and the table under the picture scroll with it rather than over it, and
// the window stays within its screen, though its content would need more.
TEST_F(SmallScreenTest, TheCompareTabShowsEachControlWholeAndNoneOverAnotherAtAnySize) {
    if (!kSmallScreen) GTEST_SKIP() << kNoSmallScreen;
    PicturesWindow& window = OpenCompare();
    CompareTab& tab = *window.Compare;
    const QSize screen = window.screen()->availableGeometry().size();
    ASSERT_EQ(screen, QSize(911, 493));
    // As the window came (its first size, within the screen), then as small as it goes.
    for (const bool least : {false, true}) {
        SCOPED_TRACE(least ? "least size" : "first size");
        if (least) window.resize(1, 1);
        QCoreApplication::processEvents();
        EXPECT_LE(window.frameGeometry().height(), screen.height()) << "taller than the screen";
        EXPECT_LE(window.frameGeometry().width(), screen.width()) << "wider than the screen";
        std::vector<const QWidget*> onTab, scrolled;
        for (const QWidget* control : tab.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isVisible()) onTab.push_back(control);
        }
        for (const QWidget* shown : {static_cast<QWidget*>(tab.View), static_cast<QWidget*>(tab.Verdict),
                                     static_cast<QWidget*>(tab.PerSkimmerBox), static_cast<QWidget*>(tab.PartnerTable)}) {
            EXPECT_TRUE(shown->isVisible()) << Described(shown);
            if (tab.Scroll->isAncestorOf(shown)) scrolled.push_back(shown);
        }
        ASSERT_FALSE(tab.Verdict->text().isEmpty());
        ExpectWholeAndApart(window, onTab, QRect(tab.mapTo(&window, QPoint(0, 0)), tab.size()));
        // What the scroll area holds lies whole in what it scrolls, and a scroll bar
        // shows where that is larger than the area.
        const QWidget* sheet = tab.Scroll->widget();
        // The picture, the verdict and the table are higher than the room the screen leaves them.
        if (least) {
            ASSERT_GT(sheet->height(), tab.Scroll->viewport()->height()) << "all fits: the screen shows no fault";
        }
        ExpectWholeAndApart(window, scrolled, QRect(sheet->mapTo(&window, QPoint(0, 0)), sheet->size()));
        const QSize viewport = tab.Scroll->viewport()->size();
        EXPECT_TRUE(sheet->height() <= viewport.height() || tab.Scroll->verticalScrollBar()->isVisible());
        EXPECT_TRUE(sheet->width() <= viewport.width() || tab.Scroll->horizontalScrollBar()->isVisible());
    }
}

// The least size a layout gives `control`, as Qt's layouts reckon it: its least
// size hint where its policy lets it shrink, else its size hint; its own least
// size where one is set; never above its largest.
QSize LeastOf(const QWidget* control) {
    const QSizePolicy policy = control->sizePolicy();
    const QSize hint = control->sizeHint(), least = control->minimumSizeHint(), set = control->minimumSize();
    auto side = [](QSizePolicy::Policy p, int hinted, int leastHinted, int own) {
        if (own > 0) return own;
        if (p == QSizePolicy::Ignored) return 0;
        return (p & QSizePolicy::ShrinkFlag) ? leastHinted : hinted;
    };
    return QSize(side(policy.horizontalPolicy(), hint.width(), least.width(), set.width()),
                 side(policy.verticalPolicy(), hint.height(), least.height(), set.height()))
        .boundedTo(control->maximumSize());
}

// None of `controls` is squeezed below the least size its layout owes it.
void ExpectNotSqueezed(const std::vector<const QWidget*>& controls) {
    for (const QWidget* control : controls) {
        const QSize least = LeastOf(control);
        EXPECT_GE(control->width(), least.width()) << Described(control) << " is squeezed";
        EXPECT_GE(control->height(), least.height()) << Described(control) << " is squeezed";
    }
}

// The Live tab connected to the feed, its lists and pictures filled: at the
// window's first size and at its least, the filter rows folded and open, its
// controls keep apart, whole and unsqueezed, and what does not fit scrolls.
TEST_F(SmallScreenTest, TheLiveTabShowsEachControlWholeAndNoneOverAnotherAtAnySize) {
    if (!kSmallScreen) GTEST_SKIP() << kNoSmallScreen;
    // QZ1AAA heard on ten bands by the two skimmers of the data folder.
    const char* bands[] = {"1830,160m", "3530,80m", "7030,40m", "10120,30m", "14030,20m",
                           "18080,17m", "21030,15m", "24900,12m", "28030,10m", "50090,6m"};
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i) {
        lines.push_back(tarvonel::test::FeedLineOfArchive(std::string(i % 2 ? "QZ9XYZ" : "QZ1ABC") + ",QZ,EU," +
                                                          bands[i] + ",QZ1AAA,QZ,EU,CQ," + std::to_string(10 + i) +
                                                          "," + tarvonel::test::ArchiveTimeNearNow(i - 12) + ",22,CW"));
    }
    tarvonel::test::FeedVisit stay;
    stay.end = tarvonel::test::FeedVisit::End::Stall;
    tarvonel::test::FeedServer server(lines, {stay});
    PicturesWindow& window = OpenLive();
    LiveTab& tab = *window.Live;
    ASSERT_EQ(window.screen()->availableGeometry().size(), QSize(911, 493));
    tab.SideBox->setCurrentIndex(0);
    tab.CallEdit->setText(QStringLiteral("QZ1AAA"));
    tab.LoginEdit->setText(QStringLiteral("N0CALL"));
    tab.HostEdit->setText(QStringLiteral("127.0.0.1"));
    tab.PortEdit->setText(QString::number(server.Port()));
    QTest::mouseClick(tab.ConnectButton, Qt::LeftButton);
    // A guard against a hang, not a measure.
    for (int i = 0; i < 200 && tab.SpotList->count() < 11; ++i) QTest::qWait(50);
    ASSERT_EQ(tab.SpotList->count(), 11) << "the heading and the ten spots: " << tab.StatusLabel->text().toStdString();
    ASSERT_FALSE(tab.RoseView->pixmap().isNull());
    const QSize screen = window.screen()->availableGeometry().size();
    for (const bool open : {false, true}) {
        window.Filters->ShowButton->setChecked(open);
        for (const bool least : {false, true}) {
            SCOPED_TRACE(std::string(open ? "filter rows open, " : "filter rows folded, ") +
                         (least ? "least size" : "first size"));
            if (least) window.resize(1, 1);
            // A layout asks its scroll area again after it has settled: a few rounds of events.
            for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
            EXPECT_LE(window.frameGeometry().height(), screen.height()) << "taller than the screen";
            EXPECT_LE(window.frameGeometry().width(), screen.width()) << "wider than the screen";
            std::vector<const QWidget*> onTab;
            for (const QWidget* control : tab.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (control->isVisible()) onTab.push_back(control);
            }
            ExpectWholeAndApart(window, onTab, QRect(tab.mapTo(&window, QPoint(0, 0)), tab.size()));
            ExpectNotSqueezed(onTab);
            // The pictures and the lists, in what scrolls them (the tab itself where nothing does).
            const std::vector<const QWidget*> lower = {tab.RoseView->parentWidget()->parentWidget(),
                                                       tab.MapView->parentWidget()->parentWidget(), tab.BandsLabel,
                                                       tab.SpotList};
            const QScrollArea* scroll = nullptr;
            for (const QWidget* up = lower.front()->parentWidget(); up != &tab && !scroll; up = up->parentWidget())
                scroll = qobject_cast<const QScrollArea*>(up);
            const QWidget* sheet = scroll ? scroll->widget() : &tab;
            for (const QWidget* shown : lower) EXPECT_TRUE(shown->isVisible()) << Described(shown);
            ExpectWholeAndApart(window, lower, QRect(sheet->mapTo(&window, QPoint(0, 0)), sheet->size()));
            ExpectNotSqueezed(lower);
            if (scroll) {
                const QSize viewport = scroll->viewport()->size();
                EXPECT_TRUE(sheet->height() <= viewport.height() || scroll->verticalScrollBar()->isVisible());
                EXPECT_TRUE(sheet->width() <= viewport.width() || scroll->horizontalScrollBar()->isVisible());
            }
        }
    }
    QTest::mouseClick(tab.ConnectButton, Qt::LeftButton);
}

// The width a line edit leaves its text, as it paints it: its style's contents
// rectangle less its text margins and the 2 pixels it keeps on either side.
int TextRoom(const QLineEdit& field) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    return contents.marginsRemoved(field.textMargins()).width() - 2 * 2;
}

// At the window's first size and at its least, on the Compare and the Live tab,
// the call fields show a call of seven capitals and digits whole (the Live tab's
// two of them), the cursor after it: the first letter is never scrolled away.
TEST_F(SmallScreenTest, CallFieldsShowSevenCharacterCallsWholeAtAnySize) {
    if (!kSmallScreen) GTEST_SKIP() << kNoSmallScreen;
    PicturesWindow& window = OpenLive();
    struct Field {
        QWidget* tab;
        QLineEdit* edit;
        QString call;
    };
    const Field fields[] = {{window.Compare, window.Compare->CallA, QStringLiteral("HG17WPX")},
                            {window.Compare, window.Compare->CallB, QStringLiteral("HG17HAX")},
                            {window.Live, window.Live->CallEdit, QStringLiteral("HG17WPX HG17HAX")}};
    for (const bool least : {false, true}) {
        if (least) window.resize(1, 1);
        for (const Field& field : fields) {
            SCOPED_TRACE((least ? "least size, " : "first size, ") + field.call.toStdString());
            window.Tabs->setCurrentWidget(field.tab);
            for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
            field.edit->setText(field.call);
            ASSERT_TRUE(field.edit->isVisible());
            EXPECT_GE(TextRoom(*field.edit), field.edit->fontMetrics().horizontalAdvance(field.call) + 1)
                << "a field " << field.edit->width() << " wide";
        }
    }
}

}  // namespace
}  // namespace tarvonel::shell::test
