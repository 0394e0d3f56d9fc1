// The analysis window's own readings: the chosen spot files, side and calls reach
// the reading; each tab reads what it shows, names its image, and a cancelled or
// failed reading ends as the user expects.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "analysis/filter_values.h"
#include "analysis_inputs.h"
#include "check_list.h"
#include "compare_tab.h"
#include "filter_bar.h"
#include "hours_tab.h"
#include "pictures_window.h"
#include "shell_test_support.h"
#include "timeline_tab.h"

namespace tarvonel::shell::test {
namespace {

constexpr char kHeader[] = "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\r\n";

// QZ1AAA and QZ2BBB heard by the skimmer QZ9XYZ on 20m in six 10-minute slots:
// A at 20..25 dB, B at 10 dB each time, so the six differences A - B are 10..15 dB,
// their median 12.5. Of six values the 95% interval of the median runs from the
// first to the sixth (P(all six on one side) = 2/64 < 5%): 10 to 15 dB. The lines
// where QZ1AAA is itself the skimmer would pair on the other side only.
constexpr char kHeardDay[] =
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ1AAA,QZ,EU,CW,20,2021-01-15 07:01:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ2BBB,QZ,EU,CW,10,2021-01-15 07:02:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ1AAA,QZ,EU,CW,21,2021-01-15 07:11:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ2BBB,QZ,EU,CW,10,2021-01-15 07:12:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ1AAA,QZ,EU,CW,22,2021-01-15 07:21:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ2BBB,QZ,EU,CW,10,2021-01-15 07:22:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ1AAA,QZ,EU,CW,23,2021-01-15 07:31:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ2BBB,QZ,EU,CW,10,2021-01-15 07:32:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ1AAA,QZ,EU,CW,24,2021-01-15 07:41:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ2BBB,QZ,EU,CW,10,2021-01-15 07:42:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ1AAA,QZ,EU,CW,25,2021-01-15 07:51:00,22,CQ\r\n"
    "QZ9XYZ,QZ,EU,14025.0,20m,QZ2BBB,QZ,EU,CW,10,2021-01-15 07:52:00,22,CQ\r\n"
    "QZ1AAA,QZ,EU,14025.0,20m,QZ2BBB,QZ,EU,CW,40,2021-01-15 07:03:00,22,CQ\r\n";

// The next day: QZ1AAA heard once more, on 40m.
constexpr char kNextDay[] = "QZ9XYZ,QZ,EU,7025.0,40m,QZ1AAA,QZ,EU,CW,15,2021-01-16 08:00:00,22,CQ\r\n";

#ifndef _WIN32
// How many descriptors of this process name `path` (Linux: /proc/self/fd).
int TimesOpen(const std::filesystem::path& path) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable) == path) ++count;
    }
    return count;
}
#endif

class AnalysisWindowTest : public WindowTest {
protected:
    AnalysisWindowTest() {
        root_ = WorkingFolder().parent_path();
        const auto data = root_ / "data";
        spots_ = root_ / "spots";
        CopyFixtures("shell/data", data);
        std::filesystem::create_directories(spots_);
        WriteFile(spots_ / "20210115.csv", std::string(kHeader) + kHeardDay);
        WriteFile(spots_ / "20210116.csv", std::string(kHeader) + kNextDay);
        StartIn(data / "start");
    }

    // The analysis window of a main window showing the spot folder.
    PicturesWindow& OpenAnalysis() {
        form_ = OpenWindow();
        EnterFolderByKey(*form_, root_);
        EnterFolderByKey(*form_, spots_);
        QTest::mouseClick(form_->Button9, Qt::LeftButton);
        PicturesWindow& window = *form_->Pictures;
        window.SetSaveNameChooser([this](QWidget*, const QString& name) {
            suggested_ << name;
            return QString();
        });
        return window;
    }

    static void Choose(PicturesWindow& window, const QStringList& names, const QString& side, const QString& call) {
        for (int row = 0; row < window.Inputs->Files->count(); ++row) {
            QListWidgetItem* item = window.Inputs->Files->item(row);
            item->setSelected(names.contains(item->text()));
        }
        window.Inputs->SideBox->setCurrentIndex(window.Inputs->SideBox->findText(side));
        window.Inputs->CallEdit->setText(call);
    }

    // Reads the current tab and waits for the reading's end (a guard against a hang, not a measure).
    static void Read(PicturesWindow& window) {
        QTest::mouseClick(window.Inputs->ReadButton, Qt::LeftButton);
        WaitForTheEnd(window);
    }

    static void WaitForTheEnd(PicturesWindow& window) {
        for (int i = 0; i < 12000 && window.Reading(); ++i) QTest::qWait(5);
        ASSERT_FALSE(window.Reading()) << "the reading never ended";
        QCoreApplication::processEvents();
    }

    void ExpectNoErrorBox() {
        for (const auto& box : shell_.errorBoxes) ADD_FAILURE() << "error box: " << box.message.toStdString();
    }

    std::filesystem::path root_, spots_;
    std::unique_ptr<TForm1> form_;
    QStringList suggested_;
};

TEST_F(AnalysisWindowTest, HeardSideComparesTheTwoCallsAtTheirSkimmers) {
    PicturesWindow& window = OpenAnalysis();
    EXPECT_EQ(window.Inputs->Files->count(), 2) << "the spot files of the main window's folder";
    Choose(window, {"20210115.csv"}, "Heard", "");
    window.Tabs->setCurrentWidget(window.Compare);
    window.Compare->CallA->setText(QStringLiteral("QZ1AAA"));
    window.Compare->CallB->setText(QStringLiteral("QZ2BBB"));
    Read(window);
    ExpectNoErrorBox();
    EXPECT_EQ(window.Compare->Verdict->text(), QStringLiteral("QZ1AAA louder by 12.5 dB (95%: 10 to 15, 6 pairs from 1 skimmer)\nwithout QZ9XYZ: no pair"));
    EXPECT_FALSE(window.Compare->View->pixmap().isNull());

    // On the skimmer's side QZ2BBB never skims: no pair, and the window says why.
    window.Compare->SideBox->setCurrentIndex(window.Compare->SideBox->findText(QStringLiteral("Skimmer hears")));
    Read(window);
    ExpectNoErrorBox();
    EXPECT_EQ(window.Compare->Verdict->text(), QStringLiteral("no pair"));
    EXPECT_TRUE(window.Inputs->Status->text().contains(QStringLiteral("no pair: QZ1AAA (1 spots with an SNR) and QZ2BBB (0)")))
        << window.Inputs->Status->text().toStdString();
}

TEST_F(AnalysisWindowTest, APictureTooLargeForItsTabScrollsAndAWindowLargeEnoughShowsItWhole) {
    PicturesWindow& window = OpenAnalysis();
    Choose(window, {"20210115.csv", "20210116.csv"}, "Heard", "QZ1AAA");
    window.Tabs->setCurrentWidget(window.Hours);
    window.Hours->SectorBox->setCurrentIndex(window.Hours->SectorBox->findText(QStringLiteral("5°")));
    Read(window);
    ExpectNoErrorBox();
    // 72 rows of 5 degrees take more than a low window has: the view scrolls down.
    window.resize(900, 420);
    QCoreApplication::processEvents();
    const QSize low = window.Hours->Scroll->maximumViewportSize();
    EXPECT_GT(window.Hours->View->height(), low.height());
    EXPECT_LE(window.Hours->View->width(), low.width()) << "down only";
    EXPECT_EQ(window.Hours->View->pixmap().deviceIndependentSize().toSize(), window.Hours->View->size());
    EXPECT_TRUE(window.Hours->Scroll->verticalScrollBar()->isVisible());
    // In 30-degree sectors the picture fits a large window and fills it.
    window.Hours->SectorBox->setCurrentIndex(window.Hours->SectorBox->findText(QStringLiteral("30°")));
    window.resize(1300, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Hours->View->size(), window.Hours->Scroll->maximumViewportSize());
    EXPECT_FALSE(window.Hours->Scroll->verticalScrollBar()->isVisible());
}

TEST_F(AnalysisWindowTest, EachTabNamesItsImageByCallsSideBandAndDays) {
    PicturesWindow& window = OpenAnalysis();
    Choose(window, {"20210115.csv", "20210116.csv"}, "Heard", "QZ1AAA");
    Read(window);
    QTest::mouseClick(window.SaveRoseButton, Qt::LeftButton);
    // The map follows the rose's reading without one of its own.
    window.Tabs->setCurrentWidget(window.Map);
    window.MapBandBox->setCurrentIndex(window.MapBandBox->findData(QStringLiteral("40m")));
    QTest::mouseClick(window.SaveMapButton, Qt::LeftButton);
    // A tab read before is read again when the inputs changed since.
    window.Tabs->setCurrentWidget(window.Hours);
    EXPECT_EQ(window.Hours->View->text().isEmpty(), false) << "a hint until the first Read on this tab";
    Read(window);
    QTest::mouseClick(window.Hours->SaveButton, Qt::LeftButton);
    window.Tabs->setCurrentWidget(window.Timeline);
    WaitForTheEnd(window);
    QTest::mouseClick(window.Timeline->SaveButton, Qt::LeftButton);
    window.Tabs->setCurrentWidget(window.Compare);
    window.Compare->CallA->setText(QStringLiteral("QZ1AAA"));
    window.Compare->CallB->setText(QStringLiteral("QZ2BBB"));
    Read(window);
    QTest::mouseClick(window.Compare->SaveButton, Qt::LeftButton);
    ExpectNoErrorBox();
    EXPECT_EQ(suggested_, (QStringList{"QZ1AAA heard 2021-01-15..2021-01-16 rose.png",
                                       "QZ1AAA heard 40m 2021-01-15..2021-01-16 map.png",
                                       "QZ1AAA heard 2021-01-15..2021-01-16 hours.png",
                                       "QZ1AAA heard 2021-01-15..2021-01-16 timeline.png",
                                       "QZ1AAA QZ2BBB heard 2021-01-15..2021-01-16 compare.png"}));
}

TEST_F(AnalysisWindowTest, CoverageOnlyOnTheHeardSide) {
    PicturesWindow& window = OpenAnalysis();
    QCheckBox* coverage = window.Hours->CoverageBox;
    EXPECT_FALSE(coverage->isEnabled()) << "the window opens on the skimmer's side";
    Choose(window, {}, "Heard", "QZ1AAA");
    EXPECT_TRUE(coverage->isEnabled());
    coverage->setChecked(true);
    Choose(window, {}, "Skimmer hears", "QZ1AAA");
    EXPECT_FALSE(coverage->isEnabled());
    EXPECT_FALSE(coverage->isChecked()) << "a skimmer's own spots say nothing of who else listened";
}

#ifndef _WIN32
// Windows has no named pipe in the file system to read from.
TEST_F(AnalysisWindowTest, CancelEndsTheReadingWithoutAnErrorBox) {
    // A pipe that gives its lines only after Cancel; held open for reading and
    // writing here, so that neither end waits for the other.
    const std::filesystem::path pipe = spots_ / "pipe.csv";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int fd = open(pipe.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    PicturesWindow& window = OpenAnalysis();
    Choose(window, {"pipe.csv"}, "Heard", "QZ1AAA");
    QTest::mouseClick(window.Inputs->ReadButton, Qt::LeftButton);
    EXPECT_TRUE(window.Reading());
    EXPECT_FALSE(window.Inputs->ReadButton->isEnabled());
    QTest::mouseClick(window.Inputs->CancelButton, Qt::LeftButton);
    const std::string lines = std::string(kHeader) + kHeardDay;
    EXPECT_EQ(write(fd, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    // Closed once the reading has the pipe open too (or has ended without it):
    // a pipe closed before it opens would leave it waiting for a writer.
    for (int i = 0; i < 12000 && window.Reading() && TimesOpen(pipe) < 2; ++i) QTest::qWait(5);
    close(fd);
    WaitForTheEnd(window);
    ExpectNoErrorBox();
    EXPECT_EQ(window.Inputs->Status->text(), QStringLiteral("Cancelled"));
    EXPECT_TRUE(window.Inputs->ReadButton->isEnabled());
    EXPECT_TRUE(window.RoseView->pixmap().isNull()) << "nothing of a cancelled reading shows";
}
#endif

TEST_F(AnalysisWindowTest, ProblemsBeforeAndDuringTheReadingShowInAnErrorBox) {
    WriteFile(spots_ / "broken.zip", "not a zip at all");
    PicturesWindow& window = OpenAnalysis();
    struct Case {
        QStringList files;
        QString call;
        QString message;
    };
    const Case cases[] = {
        {{}, "QZ1AAA", "Choose one or more spot files first."},
        {{"20210115.csv"}, "", "Type the call first."},
    };
    for (const Case& c : cases) {
        shell_.errorBoxes.clear();
        Choose(window, c.files, "Heard", c.call);
        Read(window);
        ASSERT_EQ(shell_.errorBoxes.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(shell_.errorBoxes[0].message, c.message);
    }
    shell_.errorBoxes.clear();
    Choose(window, {"broken.zip"}, "Heard", "QZ1AAA");
    Read(window);
    EXPECT_EQ(shell_.errorBoxes.size(), 1u) << "a damaged zip";
    EXPECT_NE(window.Inputs->Status->text(), QStringLiteral("Cancelled"));
}

}  // namespace
}  // namespace tarvonel::shell::test

namespace tarvonel::shell::test {
namespace {

TEST_F(AnalysisWindowTest, TheFileListFollowsTheMainWindowsFolderAndItsFilesAsTheyComeAndGo) {
    PicturesWindow& window = OpenAnalysis();
    auto listed = [&window] {
        QStringList names;
        for (int row = 0; row < window.Inputs->Files->count(); ++row) names << window.Inputs->Files->item(row)->text();
        return names;
    };
    EXPECT_EQ(listed(), (QStringList{"20210115.csv", "20210116.csv"}));
    // A file made by another program shows in both lists, and goes from both when deleted
    // (the wait is a guard against a hang, not a measure).
    WriteFile(spots_ / "20210117.csv", std::string(kHeader) + kNextDay);
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed().size() == 3; }, 10000));
    EXPECT_EQ(listed(), (QStringList{"20210115.csv", "20210116.csv", "20210117.csv"}));
    EXPECT_EQ(FileNames(*form_), (QStringList{"20210115.csv", "20210116.csv", "20210117.csv"}));
    std::filesystem::remove(spots_ / "20210115.csv");
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed().size() == 2; }, 10000));
    EXPECT_EQ(FileNames(*form_), (QStringList{"20210116.csv", "20210117.csv"}));

    // Another folder in the main window: the analysis window reads that one.
    const std::filesystem::path other = root_ / "other";
    std::filesystem::create_directories(other);
    WriteFile(other / "20210118.csv", std::string(kHeader) + kNextDay);
    EnterFolderByKey(*form_, root_);
    EnterFolderByKey(*form_, other);
    EXPECT_EQ(listed(), QStringList{"20210118.csv"});
    window.Inputs->Files->item(0)->setSelected(true);
    EXPECT_EQ(window.Inputs->ChosenFiles(), std::vector<std::filesystem::path>{other / "20210118.csv"});
}

TEST_F(AnalysisWindowTest, CompareReadsWithItsOwnSideAndEnterInAOrBReads) {
    PicturesWindow& window = OpenAnalysis();
    // The other tabs look at a skimmer; A and B are stations heard.
    Choose(window, {"20210115.csv"}, "Skimmer hears", "QZ9XYZ");
    window.Tabs->setCurrentWidget(window.Compare);
    window.Compare->SideBox->setCurrentIndex(window.Compare->SideBox->findText(QStringLiteral("Heard")));
    window.Compare->CallA->setText(QStringLiteral("QZ1AAA"));
    window.Compare->CallB->setText(QStringLiteral("QZ2BBB"));
    QTest::keyClick(window.Compare->CallB, Qt::Key_Return);
    WaitForTheEnd(window);
    ExpectNoErrorBox();
    EXPECT_EQ(window.Compare->Verdict->text(), QStringLiteral("QZ1AAA louder by 12.5 dB (95%: 10 to 15, 6 pairs from 1 skimmer)\nwithout QZ9XYZ: no pair"));
}

// One call in 10-minute turns from 07:00, A first: QZ9XYZ's 20 (07:01) - 21 (07:11),
// 22 - 23, 24 - 25: three pairs of -1, all from one skimmer; call B is not asked.
TEST_F(AnalysisWindowTest, CompareOneCallInTurns) {
    PicturesWindow& window = OpenAnalysis();
    Choose(window, {"20210115.csv"}, "Heard", "");
    window.Tabs->setCurrentWidget(window.Compare);
    window.Compare->MethodBox->setCurrentIndex(window.Compare->MethodBox->findText(QStringLiteral("One call, in turns")));
    EXPECT_FALSE(window.Compare->CallB->isEnabled());
    window.Compare->CallA->setText(QStringLiteral("QZ1AAA"));
    window.Compare->NamesEdit->setText(QStringLiteral("Yagi,Vertical"));
    Read(window);
    ExpectNoErrorBox();
    EXPECT_EQ(window.Compare->Verdict->text(),
              QStringLiteral("too few pairs for an interval (3 pairs from 1 skimmer)\nwithout QZ9XYZ: no pair"));
    EXPECT_FALSE(window.Compare->View->pixmap().isNull());
}

TEST_F(AnalysisWindowTest, CallsAAndBAndTheChoicesAreRememberedForTheNextRun) {
    {
        PicturesWindow& window = OpenAnalysis();
        Choose(window, {}, "Heard", "HG17WP");
        window.Tabs->setCurrentWidget(window.Compare);
        window.Compare->CallA->setText(QStringLiteral("HG17HA"));
        window.Compare->CallB->setText(QStringLiteral("HG17WP"));
        window.Compare->SideBox->setCurrentIndex(window.Compare->SideBox->findText(QStringLiteral("Skimmer hears")));
        window.Compare->SlotBox->setCurrentIndex(window.Compare->SlotBox->findText(QStringLiteral("5 min")));
        CloseWindow(*form_);
        form_.reset();
    }
    PicturesWindow& again = OpenAnalysis();
    EXPECT_EQ(again.Inputs->CallEdit->text(), QStringLiteral("HG17WP"));
    EXPECT_EQ(again.Inputs->SideBox->currentText(), QStringLiteral("Heard"));
    EXPECT_EQ(again.Tabs->currentWidget(), again.Compare);
    EXPECT_EQ(again.Compare->CallA->text(), QStringLiteral("HG17HA"));
    EXPECT_EQ(again.Compare->CallB->text(), QStringLiteral("HG17WP"));
    EXPECT_EQ(again.Compare->SideBox->currentText(), QStringLiteral("Skimmer hears"));
    EXPECT_EQ(again.Compare->SlotBox->currentText(), QStringLiteral("5 min"));
}

TEST_F(AnalysisWindowTest, TheFilterBarIsRememberedAndRefusesAValueThatNamesNothing) {
    {
        PicturesWindow& window = OpenAnalysis();
        FilterBar& filters = *window.Filters;
        filters.Bands->Item(QStringLiteral("20m"))->setChecked(true);
        filters.Bands->Item(QStringLiteral("40m"))->setChecked(true);
        filters.HoursEdit->setText(QStringLiteral("18-22"));
        EXPECT_EQ(filters.Bands->text(), QStringLiteral("Bands: 40m, 20m"));
        EXPECT_EQ(filters.Filter(Side::Heard).Description(), "40m, 20m · 18–22 UTC");
        filters.HoursEdit->setText(QStringLiteral("25"));
        EXPECT_THROW(filters.Filter(Side::Heard), FilterValueError);
        filters.HoursEdit->setText(QStringLiteral("18-22"));
        filters.DeConts->Item(QStringLiteral("EU"))->setChecked(true);
        filters.Types->Item(QStringLiteral("NCDXF B"))->setChecked(true);
        filters.MinSnrEdit->setText(QStringLiteral("12"));
        filters.PartnersEdit->setText(QStringLiteral("dk8ne"));
        CloseWindow(*form_);
        form_.reset();
    }
    PicturesWindow& again = OpenAnalysis();
    FilterBar& filters = *again.Filters;
    EXPECT_EQ(filters.Bands->Text(), "40m,20m");
    EXPECT_EQ(filters.HoursEdit->text(), QStringLiteral("18-22"));
    EXPECT_EQ(filters.Filter(Side::Heard).Description(),
              "40m, 20m · NCDXF B · 18–22 UTC · EU skimmers · skimmers DK8NE · SNR ≥ 12 dB");
    // The partners are skimmers on the heard side, stations heard on the skimmer's.
    EXPECT_EQ(filters.Filter(Side::Beacon).Description(),
              "40m, 20m · NCDXF B · 18–22 UTC · EU skimmers · heard DK8NE · SNR ≥ 12 dB");
    // The command line's options of the same texts make the same filter.
    FilterTexts typed;
    typed.bands = "40m,20m";
    typed.types = "NCDXF B";
    typed.hours = "18-22";
    typed.deConts = "EU";
    typed.partners = "dk8ne";
    typed.minSnr = "12";
    EXPECT_EQ(ParseFilter(typed, Side::Beacon).OptionsText(), filters.Filter(Side::Beacon).OptionsText());
}

// From 07:20 the first two slots are left out: 4 pairs of 12..15 dB, and the verdict
// names the filter as a table's last line does.
TEST_F(AnalysisWindowTest, TheFiltersNarrowTheReadingAndTheVerdictNamesThem) {
    PicturesWindow& window = OpenAnalysis();
    Choose(window, {"20210115.csv"}, "Heard", "");
    window.Tabs->setCurrentWidget(window.Compare);
    window.Compare->CallA->setText(QStringLiteral("QZ1AAA"));
    window.Compare->CallB->setText(QStringLiteral("QZ2BBB"));
    window.Filters->FromEdit->setText(QStringLiteral("2021-01-15 07:20"));
    Read(window);
    ExpectNoErrorBox();
    EXPECT_EQ(window.Compare->Verdict->text(),
              QStringLiteral("too few pairs for an interval (4 pairs from 1 skimmer)\nwithout QZ9XYZ: no pair\n"
                             "from 2021-01-15 07:20 UTC"));
}

// Turns from 07:20 to 07:40: A 07:20-07:29 (22 at 07:21), B 07:30-07:39 (23 at
// 07:31): one pair of -1; the per-skimmer table is the command line's.
TEST_F(AnalysisWindowTest, CompareInTurnsTakesTheStartAndEndAndShowsEachSkimmersPairs) {
    PicturesWindow& window = OpenAnalysis();
    Choose(window, {"20210115.csv"}, "Heard", "");
    window.Tabs->setCurrentWidget(window.Compare);
    window.Compare->MethodBox->setCurrentIndex(window.Compare->MethodBox->findText(QStringLiteral("One call, in turns")));
    window.Compare->CallA->setText(QStringLiteral("QZ1AAA"));
    window.Compare->StartEdit->setText(QStringLiteral("2021-01-15 07:20"));
    window.Compare->EndEdit->setText(QStringLiteral("2021-01-15 07:40"));
    window.Compare->PerSkimmerBox->setChecked(true);
    Read(window);
    ExpectNoErrorBox();
    EXPECT_EQ(window.Compare->Verdict->text(), QStringLiteral("too few pairs for an interval (1 pair from 1 skimmer)\nwithout QZ9XYZ: no pair"));
    QTableWidget& table = *window.Compare->PartnerTable;
    ASSERT_EQ(table.rowCount(), 1);
    ASSERT_EQ(table.columnCount(), 5);
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), QStringLiteral("skimmer"));
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("QZ9XYZ"));
    EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(table.item(0, 2)->text(), QStringLiteral("-1"));

    window.Compare->EndEdit->setText(QStringLiteral("2021-01-15 07:10"));
    Read(window);
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_EQ(shell_.errorBoxes.front().message, QStringLiteral("The end must come after the start."));
}

}  // namespace
}  // namespace tarvonel::shell::test

namespace tarvonel::shell::test {
namespace {

// An output sorts between the days ("20210115 QZ1AAA.csv"): a range over the list
// would read it as spots, so the list shows spot files and day zips only, whatever
// the output's name.
TEST_F(AnalysisWindowTest, TheFileListLeavesEarlierOutputsOut) {
    const std::string converted = "QZ9XYZ,QZ,EU,14025.0,20m,QZ1AAA,QZ,EU,CW,20,15/01/2021 07:01:00,22,CQ,045\r\n";
    WriteFile(spots_ / "20210115 QZ1AAA.csv", converted);
    WriteFile(spots_ / "renamed.csv", converted);
    PicturesWindow& window = OpenAnalysis();
    QStringList names;
    for (int row = 0; row < window.Inputs->Files->count(); ++row) names << window.Inputs->Files->item(row)->text();
    EXPECT_EQ(names, (QStringList{"20210115.csv", "20210116.csv"}));
}

}  // namespace
}  // namespace tarvonel::shell::test
