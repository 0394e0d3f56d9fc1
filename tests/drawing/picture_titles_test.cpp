// What the pictures' titles and notes say about the figures drawn: the span of a
// comparison's pairs, how the map's partners were placed, the hours a call was on
// the air.
#include <algorithm>
#include <string>
#include <vector>

#include <QPainter>

#include <gtest/gtest.h>

#include "drawing/compare_picture.h"
#include "drawing/gui_application.h"
#include "drawing/hours_picture.h"
#include "drawing/map_picture.h"
#include "text_recorder.h"

namespace tarvonel {
namespace {

using test::TextRecorder;

// Runs `draw` over the whole of a recorder of the given size and returns what it wrote, line by
// line. A text with line breaks is split, so that each entry is one line as it is seen.
template <typename Draw>
std::vector<std::string> WordsOf(QSize size, Draw&& draw) {
    EnsureGuiApplication();
    TextRecorder device(size);
    QPainter painter(&device);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    std::vector<std::string> words;
    for (const TextRecorder::Text& text : device.Texts())
        for (const QString& line : text.words.split(QLatin1Char('\n'))) words.push_back(line.toStdString());
    return words;
}

// Looks for the part within single lines. A phrase that breaks over two lines is not found, so an
// expected phrase has to fit on one line at the size drawn.
bool Holds(const std::vector<std::string>& words, const std::string& part) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return w.find(part) != std::string::npos; });
}

// Spots from the 14th, pairs on the 16th and 17th only: the subtitle gives the pairs'.
TEST(PictureTitles, CompareGivesTheSpanOfThePairs) {
    ComparePairs pairs;
    pairs.calls = {"HG17VT", "HG17HA"};
    pairs.grid = "JN97";
    pairs.slotMinutes = 10;
    pairs.bands = {"40m"};
    pairs.firstTime = 1500000000;      // 2017-07-14 02:40 UTC
    pairs.lastTime = 1500335806;       // 2017-07-17 23:56
    pairs.firstPairTime = 1500163800;  // 2017-07-16 00:10: 1500163200 + 600
    pairs.lastPairTime = 1500335399;   // 2017-07-17 23:49:59: the end of the 23:40 slot
    // The key is the band's index and the bearing: band 0 is 40m, at 10 degrees. A single Add
    // gives the "1 pair" expected below.
    pairs.cells[{0, 10}].Add(3.0);
    const auto words = WordsOf(QSize(1000, 620), [&](QPainter& p, const QRectF& area) { DrawCompare(p, area, pairs, 10); });
    EXPECT_TRUE(Holds(words, "2017-07-16 00:10 to 2017-07-17 23:49 · 1 pair in 10-minute slots"));
    // The 14th appears in firstTime alone, so finding it would mean that the span of the spots had
    // been written.
    EXPECT_FALSE(Holds(words, "2017-07-14"));
}

// Each kind of mark is explained with its count; a guess says it is one.
TEST(PictureTitles, MapExplainsHowItsPartnersWerePlaced) {
    PartnerMap map;
    map.centre = {47.5, 19.9};
    // One, two and one of the three sources, which gives the counts 1, 2 and 1 in the notes
    // expected below.
    const PartnerFix::Source sources[] = {PartnerFix::Source::Skim, PartnerFix::Source::SkimPrefix,
                                          PartnerFix::Source::SkimPrefix, PartnerFix::Source::Country};
    int n = 0;
    for (PartnerFix::Source source : sources) {
        MapPartner partner;
        partner.call = "AA" + std::to_string(++n) + "AA";
        partner.position = {40.0 + n, -74.0};
        partner.bearing = "300";
        // Within the radius of 10,000 km drawn below, so that all four partners are counted.
        partner.distanceKm = 7000.0;
        partner.spots = 1;
        partner.source = source;
        map.partners.push_back(partner);
    }
    PictureCaption caption;
    caption.beacon = "HG17WP";
    caption.side = Side::Heard;
    caption.grid = "JN97";
    const auto words = WordsOf(QSize(1000, 1000), [&](QPainter& p, const QRectF& area) {
        DrawMap(p, area, map, 10000.0, 0, caption);
    });
    EXPECT_TRUE(Holds(words, "● 1 at their own skim.txt square"));
    EXPECT_TRUE(Holds(words, "◆ 2 at a like call's skim.txt square (a guess)"));
    EXPECT_TRUE(Holds(words, "■ 1 at their country's point (a guess)"));
}

TEST(PictureTitles, HoursGiveTheHoursOnTheAir) {
    HoursTable table;
    table.choice.coverage = true;
    // Set by hand: the table has no rows from which hours could be counted, so the title has to
    // take this figure as it is given.
    table.hoursOnAir = 14;
    SpanCaption caption;
    caption.call = "HG17WP";
    caption.side = "heard";
    caption.grid = "JN97";
    caption.firstTime = "2017-07-16 06:02";
    caption.lastTime = "2017-07-17 21:40";
    caption.days = 2;
    caption.spots = 496;
    // Only the width is chosen here. The height is the one the table asks for at that width, and
    // the picture is then drawn on exactly that area.
    const QSize size = HoursPictureSize(table, 1000);
    const auto words = WordsOf(size, [&](QPainter& p, const QRectF& area) { DrawHours(p, area, table, caption); });
    EXPECT_TRUE(Holds(words, "2017-07-16 06:02 to 2017-07-17 21:40 UTC · 2 days · 496 spots · 14 hours on the air"));
    EXPECT_TRUE(Holds(words, "no data"));
}

}  // namespace
}  // namespace tarvonel
