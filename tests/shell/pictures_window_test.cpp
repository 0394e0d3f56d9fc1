// The rose and map window: opened from the main window on the last processed
// file, following each new Process File, saving its pictures.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "file_list.h"
#include "pictures_window.h"
#include "shell_test_support.h"

namespace tarvonel::shell::test {
namespace {

// Lays out a data folder and a spots folder side by side under one root, and offers a window that
// has already processed a file from the latter.
class PicturesWindowTest : public WindowTest {
protected:
    PicturesWindowTest() {
        // Taken before StartIn is called below, while the working folder is still the one the base
        // class set up.
        root_ = WorkingFolder().parent_path();
        data_ = root_ / "data";
        spots_ = root_ / "spots";
        CopyFixtures("shell/data", data_);
        CopyFixtures("shell/spots", spots_);
        // Two spots, with 40m written before 80m: the reverse of the order by frequency, so a band
        // list that kept the file's order would be noticed.
        WriteFile(spots_ / "other.csv",
                  "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\r\n"
                  "QZ7RLM,QZ,EU,7025.0,40m,QZ1ABC,QZ,EU,CW,10,2021-01-16 07:08:00,22,CQ\r\n"
                  "QZ7RLM,QZ,EU,3525.0,80m,QZ1ABC,QZ,EU,CW,11,2021-01-16 07:08:01,22,CQ\r\n");
        StartIn(data_ / "start");
    }

    // Goes through the same steps as a user and returns the window with the file processed. The
    // caller owns the window and with it everything reached through it.
    std::unique_ptr<TForm1> ProcessedOn(const QString& name) {
        auto form = OpenWindow();
        // The folder list offers the folders above the current one and those directly inside it.
        // spots is neither, seen from data/start, so the way leads up to root_ first.
        EnterFolderByKey(*form, root_);
        EnterFolderByKey(*form, spots_);
        ClickFile(*form, name);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        return form;
    }

    static QStringList BandChoices(const PicturesWindow& pictures) {
        QStringList bands;
        for (int i = 0; i < pictures.MapBandBox->count(); ++i) bands << pictures.MapBandBox->itemText(i);
        return bands;
    }

    std::filesystem::path root_, data_, spots_;
};

TEST_F(PicturesWindowTest, OpensOnTheLastProcessedFileAndFollowsTheNext) {
    auto form = ProcessedOn(QStringLiteral("spots.csv"));
    // Ends the test when nothing was processed, since the next lines read through it.
    ASSERT_TRUE(form->LastSpots);
    EXPECT_EQ(form->LastSpots->tally.Spots(), 12u);
    EXPECT_EQ(form->LastSpots->beacon, "QZ7RLM");

    QTest::mouseClick(form->Button9, Qt::LeftButton);
    // Turns each error box into a failure carrying its text, which says more than a count that
    // does not match.
    for (const auto& box : shell_.errorBoxes) ADD_FAILURE() << box.message.toStdString();
    ASSERT_NE(form->Pictures, nullptr);
    // Taken once and used again after the second Process File, so the test also relies on the form
    // keeping the same window and not making a new one.
    PicturesWindow& pictures = *form->Pictures;
    EXPECT_TRUE(pictures.isVisible());
    EXPECT_EQ(pictures.Tabs->tabText(0), QStringLiteral("Rose"));
    EXPECT_EQ(pictures.Tabs->tabText(1), QStringLiteral("Map"));
    EXPECT_FALSE(pictures.RoseView->pixmap().isNull());
    EXPECT_EQ(BandChoices(pictures), (QStringList{"All bands", "20m"}));

    // Button9 is not pressed again: processing alone must bring the open window to the new file.
    ClickFile(*form, QStringLiteral("other.csv"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(form->LastSpots->tally.Spots(), 2u);
    EXPECT_EQ(BandChoices(pictures), (QStringList{"All bands", "80m", "40m"})) << "the window follows, bands by frequency";
    pictures.Tabs->setCurrentIndex(1);
    EXPECT_FALSE(pictures.MapView->pixmap().isNull());
    // A copy of the picture before the change. The test asks only that the next one differs, not
    // how it looks.
    const QImage withoutEdges = pictures.MapView->pixmap().toImage();
    // Looked up by the value stored with the entry, so neither its position nor its wording
    // matters here.
    pictures.MapSectorBox->setCurrentIndex(pictures.MapSectorBox->findData(30));
    EXPECT_NE(pictures.MapView->pixmap().toImage(), withoutEdges) << "the map follows its sector choice";
    for (const auto& box : shell_.errorBoxes) ADD_FAILURE() << box.message.toStdString();
}

TEST_F(PicturesWindowTest, SavesPngOrSvgByNameAndNothingOnCancel) {
    auto form = ProcessedOn(QStringLiteral("spots.csv"));
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    PicturesWindow& pictures = *form->Pictures;
    QString answer;
    QStringList suggested;
    // Stands in for the save dialog: it records the name proposed and returns whatever answer
    // holds at that moment, so each save below only has to set answer first.
    pictures.SetSaveNameChooser([&](QWidget*, const QString& name) {
        suggested << name;
        return answer;
    });

    answer = QString::fromStdString((root_ / "rose.png").string());
    QTest::mouseClick(pictures.SaveRoseButton, Qt::LeftButton);
    // A PNG file begins with the byte 0x89 followed by the letters PNG, hence the three characters
    // from position 1.
    EXPECT_EQ(ReadFile(root_ / "rose.png").substr(1, 3), "PNG");

    // The name proposed ends in .png, yet this answer ends in .svg and an SVG is expected: the
    // ending of the name given back decides the format.
    answer = QString::fromStdString((root_ / "map.svg").string());
    // Chosen before saving so that the band shows up in the proposed name. The rose was saved
    // without a band, and its name has none.
    pictures.MapBandBox->setCurrentIndex(pictures.MapBandBox->findData(QStringLiteral("20m")));
    QTest::mouseClick(pictures.SaveMapButton, Qt::LeftButton);
    EXPECT_NE(ReadFile(root_ / "map.svg").find("<svg"), std::string::npos);
    EXPECT_EQ(suggested, (QStringList{"QZ7RLM 2021-01-15 rose.png", "QZ7RLM 20m 2021-01-15 map.png"}))
        << "call, band and day name the image";

    // An empty name means the dialog was cancelled, which must pass without an error box.
    answer.clear();
    QTest::mouseClick(pictures.SaveMapButton, Qt::LeftButton);
    EXPECT_TRUE(shell_.errorBoxes.empty());

    // Neither no nor no/folder exists, so the file cannot be created; the folders are not made on
    // the way, and the user is told in a box.
    answer = QString::fromStdString((root_ / "no" / "folder" / "rose.png").string());
    QTest::mouseClick(pictures.SaveRoseButton, Qt::LeftButton);
    ASSERT_EQ(shell_.errorBoxes.size(), 1u);
    EXPECT_TRUE(shell_.errorBoxes[0].message.startsWith(QStringLiteral("Cannot create file")))
        << shell_.errorBoxes[0].message.toStdString();
}

TEST_F(PicturesWindowTest, PicturesFillTheirViewFromTheFirstShowAndFollowItsSize) {
    auto form = ProcessedOn(QStringLiteral("spots.csv"));
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    PicturesWindow& pictures = *form->Pictures;
    // The sizes mean something only once the window is on the screen and its layout has run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pictures));
    // Converts from device pixels to the units of widget sizes: at a pixel ratio of 2, a pixmap of
    // 1000 x 800 counts as 500 x 400. Without this the comparison would fail on screens with a
    // ratio other than 1.
    auto shown = [](const QLabel* view) { return view->pixmap().deviceIndependentSize().toSize(); };
    EXPECT_EQ(shown(pictures.RoseView), pictures.RoseView->size());

    pictures.resize(480, 420);
    // Lets the pending layout and resize events run before the picture is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(pictures.RoseView), pictures.RoseView->size());
    // The map was hidden while the window changed size, so it has to take up the new size when its
    // tab is shown.
    pictures.Tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(pictures.MapView), pictures.MapView->size());
    for (const auto& box : shell_.errorBoxes) ADD_FAILURE() << box.message.toStdString();
}

TEST_F(PicturesWindowTest, SameScaleRedrawsTheBandRoses) {
    // 40m's longest bar is three spots, 80m's one: on one scale 80m's bar is shorter.
    WriteFile(spots_ / "bands.csv",
              "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\r\n"
              "QZ7RLM,QZ,EU,7025.0,40m,QZ1ABC,QZ,EU,CW,10,2021-01-16 07:08:00,22,CQ\r\n"
              "QZ7RLM,QZ,EU,7025.0,40m,QZ1ABC,QZ,EU,CW,12,2021-01-16 07:09:00,22,CQ\r\n"
              "QZ7RLM,QZ,EU,7025.0,40m,QZ1ABC,QZ,EU,CW,14,2021-01-16 07:10:00,22,CQ\r\n"
              "QZ7RLM,QZ,EU,3525.0,80m,QZ1ABC,QZ,EU,CW,11,2021-01-16 07:08:01,22,CQ\r\n");
    auto form = ProcessedOn(QStringLiteral("bands.csv"));
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    PicturesWindow& pictures = *form->Pictures;
    EXPECT_FALSE(pictures.SameScaleBox->isChecked()) << "off at first, as the command line";
    // Roses by band come first, since the scale choice compares one band's rose with another's;
    // the picture taken next is the one with a scale for each band.
    pictures.ByBandBox->setChecked(true);
    const QImage ownScales = pictures.RoseView->pixmap().toImage();
    pictures.SameScaleBox->setChecked(true);
    EXPECT_NE(pictures.RoseView->pixmap().toImage(), ownScales);
    for (const auto& box : shell_.errorBoxes) ADD_FAILURE() << box.message.toStdString();
}

TEST_F(PicturesWindowTest, OpensBesideTheMainWindowNotOverIt) {
    auto form = OpenWindow();
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    ASSERT_NE(form->Pictures, nullptr);
    // Compares the frames, title bars included. Equal top left corners would mean that the new
    // window covers the main one.
    EXPECT_NE(form->Pictures->frameGeometry().topLeft(), form->frameGeometry().topLeft());
}

// One placement: the main window's rectangle, the size of the window to place, and the top left
// corner expected for it. The name labels the case in the test's output.
struct PlaceCase {
    const char* name;
    QRect main;
    QSize own;
    QPoint at;
};

class PlaceBesideTest : public ::testing::TestWithParam<PlaceCase> {};

// Right: 100 + 600 + 8 = 708, and 708 + 720 = 1428 is within 1920. Left: to the right of 1000 +
// 600 the window would end at 2328, so it goes to 1000 - 8 - 720 = 272. Neither: the left would be
// 400 - 8 - 720 = -328, so it is set off by 32 each way, to 432, 82.
TEST_P(PlaceBesideTest, RightElseLeftElseOffsetOnTheScreen) {
    const PlaceCase& c = GetParam();
    // The height is held to the screen as well: from 600 a window 760 high would end at 1360, so
    // it moves up to 1080 - 760 = 320. One larger than the screen goes to 0, 0, which keeps its
    // title bar in reach.
    EXPECT_EQ(PlaceBeside(c.main, c.own, QRect(0, 0, 1920, 1080)), c.at);
}

// The screen is 1920 x 1080; the gap between the windows is 8 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceBesideTest,
    ::testing::Values(PlaceCase{"right_when_it_fits", QRect(100, 50, 600, 500), QSize(720, 760), QPoint(708, 50)},
                      PlaceCase{"left_when_the_right_is_short", QRect(1000, 50, 600, 500), QSize(720, 760), QPoint(272, 50)},
                      PlaceCase{"offset_when_neither_side_fits", QRect(400, 50, 1200, 500), QSize(720, 760),
                                QPoint(432, 82)},
                      PlaceCase{"kept_up_from_the_bottom", QRect(100, 600, 600, 400), QSize(720, 760), QPoint(708, 320)},
                      PlaceCase{"larger_than_the_screen_shows_its_top_left", QRect(400, 50, 1200, 500),
                                QSize(2000, 1200), QPoint(0, 0)}),
    ::tarvonel::test::RowName);

TEST_F(PicturesWindowTest, BeforeAnyProcessFileTheWindowSaysSo) {
    auto form = OpenWindow();
    QTest::mouseClick(form->Button9, Qt::LeftButton);
    ASSERT_NE(form->Pictures, nullptr);
    // A QLabel holds either a text or a pixmap, so this text also means that no empty rose is
    // drawn.
    EXPECT_EQ(form->Pictures->RoseView->text(), QStringLiteral("Process a file, or choose spot files above and press Read, to see the spots here."));
    EXPECT_TRUE(shell_.errorBoxes.empty());
}

}  // namespace
}  // namespace tarvonel::shell::test
