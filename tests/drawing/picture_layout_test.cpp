// The pictures' text at every size: never below the smallest size asked for, never
// cut off at the picture's edge, never on top of other text.
#include <algorithm>
#include <string>
#include <vector>

#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "drawing/compare_picture.h"
#include "drawing/gui_application.h"
#include "drawing/map_picture.h"
#include "drawing/picture_text.h"
#include "drawing/rose_picture.h"
#include "test_support.h"
#include "text_recorder.h"

namespace tarvonel {
namespace {

using test::TextRecorder;

RoseRow Row(std::string band, int from, int spots, double medianDb) {
    RoseRow row;
    row.band = std::move(band);
    row.from = from;
    row.to = from + 10;
    row.spots = spots;
    row.partners = 1;
    row.medianDb = medianDb;
    row.maxDb = medianDb;
    return row;
}

// Nine bands in text order, as a table sorted by name would give them.
std::vector<RoseRow> NineBands() {
    std::vector<RoseRow> rows;
    const char* bands[] = {"10m", "12m", "15m", "160m", "17m", "20m", "30m", "40m", "80m"};
    int n = 0;
    for (const char* band : bands) {
        ++n;
        rows.push_back(Row(band, 0, n * 37, 12));
        rows.push_back(Row(band, 90, n * 5, 25));
        rows.push_back(Row(band, 250, n * 110, 3));
    }
    return rows;
}

PartnerMap SomePartners() {
    PartnerMap map;
    map.centre = {47.5, 19.9};
    const LatLon places[] = {{40.7, -74.0}, {-33.9, 151.2}, {35.7, 139.7}, {51.5, -0.1}, {-22.9, -43.2}, {64.1, -21.9}};
    int n = 0;
    for (const LatLon& place : places) {
        MapPartner partner;
        partner.call = "AA" + std::to_string(++n) + "AA";
        partner.position = place;
        partner.bearing = "000";
        partner.distanceKm = 1000.0 * n;
        partner.spots = n;
        partner.bestDb = 5.0 * n;
        map.partners.push_back(partner);
    }
    return map;
}

PictureCaption ACaption() {
    PictureCaption caption;
    caption.beacon = "HA6PX";
    caption.grid = "JN98WD";
    caption.firstTime = 1500249625;  // 2017-07-17 00:00:25 UTC
    caption.lastTime = 1500335806;   // 2017-07-17 23:56:46 UTC
    caption.spots = 2992;
    caption.spotsWithoutBearing = 12;
    return caption;
}

// Two calls with long names compared on six bands, pairs in every quarter.
ComparePairs SomePairs() {
    ComparePairs pairs;
    pairs.calls = {"HG17HA/P", "HG17WP/QRP"};
    pairs.grid = "JN98WD";
    pairs.slotMinutes = 10;
    pairs.bands = {"160m", "80m", "40m", "30m", "20m", "15m"};
    pairs.firstTime = 1500163200;  // 2017-07-16 00:00 UTC
    pairs.lastTime = 1500335806;
    for (std::size_t band = 0; band < pairs.bands.size(); ++band)
        for (int degree : {10, 95, 200, 275, ComparePairs::kNoBearing})
            for (double db : {-12.5, -3.0, 0.0, 4.5, 9.0, 14.0}) pairs.cells[{band, degree}].Add(db, band + 1);
    return pairs;
}

enum class Kind { Rose, BandRoses, Map, Compare };

struct LayoutCase {
    const char* name;
    Kind kind;
    QSize size;
    double minFont;  // 0: a file's
};

std::vector<TextRecorder::Text> Draw(const LayoutCase& c, PictureStyle style) {
    EnsureGuiApplication();
    TextRecorder device(c.size);
    QPainter painter(&device);
    const QRectF area(QPointF(0, 0), QSizeF(c.size));
    style.minFontPixels = c.minFont;
    if (c.kind == Kind::Compare) {
        DrawCompare(painter, area, SomePairs(), 10);
    } else if (c.kind == Kind::Map) {
        DrawMap(painter, area, SomePartners(), 20015.0, 0, ACaption(), style);
    } else {
        std::vector<RoseRow> rows = NineBands();
        if (c.kind == Kind::Rose)
            for (RoseRow& row : rows) row.band = "all";
        DrawRose(painter, area, rows, 10, ACaption(), style);
    }
    painter.end();
    return device.Texts();
}

class PictureLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PictureLayoutTest, TextIsLargeEnoughWithinThePictureAndApart) {
    const LayoutCase& c = GetParam();
    const std::vector<TextRecorder::Text> texts = Draw(c, {});
    ASSERT_FALSE(texts.empty());
    const double smallest = c.minFont > 0 ? c.minFont : FileMinFontPixels(c.size.width(), c.size.height());
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(c.size)).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const auto& text : texts) {
        EXPECT_GE(text.pixels, static_cast<int>(std::lround(smallest))) << text.words.toStdString();
        EXPECT_TRUE(inside.contains(text.box)) << text.words.toStdString() << " is cut off";
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            // Boxes that only touch (the lines of a wrapped title) are apart.
            const QRectF a = texts[i].box.adjusted(1, 1, -1, -1), b = texts[j].box.adjusted(1, 1, -1, -1);
            EXPECT_FALSE(a.intersects(b)) << texts[i].words.toStdString() << " overlaps " << texts[j].words.toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureLayoutTest,
    ::testing::Values(LayoutCase{"rose_file_smallest", Kind::Rose, {200, 200}, 0},
                      LayoutCase{"rose_file_default", Kind::Rose, {1000, 1000}, 0},
                      LayoutCase{"rose_file_largest", Kind::Rose, {8000, 8000}, 0},
                      LayoutCase{"rose_small_window", Kind::Rose, {440, 300}, 13},
                      LayoutCase{"band_roses_file_smallest", Kind::BandRoses, {179, 200}, 0},
                      LayoutCase{"band_roses_file_default", Kind::BandRoses, {896, 1000}, 0},
                      LayoutCase{"band_roses_small_window", Kind::BandRoses, {440, 300}, 13},
                      LayoutCase{"band_roses_wide_window", Kind::BandRoses, {1200, 500}, 16},
                      LayoutCase{"map_file_smallest", Kind::Map, {200, 200}, 0},
                      LayoutCase{"map_file_default", Kind::Map, {1000, 1000}, 0},
                      LayoutCase{"map_small_window", Kind::Map, {440, 300}, 13},
                      LayoutCase{"map_large_window", Kind::Map, {900, 900}, 20},
                      LayoutCase{"compare_file_smallest", Kind::Compare, {400, 248}, 0},
                      LayoutCase{"compare_file_default", Kind::Compare, {1000, 620}, 0}),
    test::RowName);

std::vector<std::string> Words(const std::vector<TextRecorder::Text>& texts) {
    std::vector<std::string> words;
    for (const auto& text : texts) words.push_back(text.words.toStdString());
    return words;
}

// A text too wide at every size stops at the smallest size as it is drawn: a
// smallest size of 12.5 px (a file's above 720 px) draws as 13 px, never 12. Windows'
// fonts, wider than DejaVu Sans, reached that end in the pictures above.
TEST(FittedFont, NeverBelowTheSmallestSizeAsDrawn) {
    EnsureGuiApplication();
    for (const bool bold : {false, true}) {
        const QFont font = FittedFont(QString(300, QLatin1Char('W')), 40.0, TextScale{1000.0, 12.5}, 0.06, bold);
        EXPECT_EQ(font.pixelSize(), 13) << (bold ? "bold" : "regular");
    }
}

TEST(BandRoses, TitledWithBandAndSpotsInFrequencyOrder) {
    const auto texts = Draw({"", Kind::BandRoses, {1800, 1600}, 0}, {});
    std::vector<std::pair<QPointF, std::string>> titles;
    for (const auto& text : texts)
        if (text.words.contains(QRegularExpression(QStringLiteral("^[0-9]+m: ")))) titles.push_back({text.box.topLeft(), text.words.toStdString()});
    std::sort(titles.begin(), titles.end(), [](const auto& a, const auto& b) {
        return std::lround(a.first.y()) != std::lround(b.first.y()) ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    std::vector<std::string> order;
    for (const auto& title : titles) order.push_back(title.second);
    // Band n (in text order) has 152 n spots: 37 n + 5 n + 110 n.
    EXPECT_EQ(order, (std::vector<std::string>{"160m: 608 spots", "80m: 1,368 spots", "40m: 1,216 spots",
                                               "30m: 1,064 spots", "20m: 912 spots", "17m: 760 spots",
                                               "15m: 456 spots", "12m: 304 spots", "10m: 152 spots"}));
}

TEST(BandRoses, SameScaleGivesEveryBandTheLargestBandsRings) {
    // 10m's longest bar is 110 spots (rings 50 and 100); 80m's is 990 (rings 200 to 1,000).
    const LayoutCase roses{"", Kind::BandRoses, {1800, 1600}, 0};
    PictureStyle same;
    same.sameScale = true;
    const auto own = Words(Draw(roses, {}));
    const auto shared = Words(Draw(roses, same));
    EXPECT_EQ(std::count(own.begin(), own.end(), "50"), 1);
    EXPECT_EQ(std::count(shared.begin(), shared.end(), "50"), 0);
    EXPECT_EQ(std::count(own.begin(), own.end(), "1,000"), 2) << "80m and 40m (880 spots)";
    EXPECT_EQ(std::count(shared.begin(), shared.end(), "1,000"), 9);
}

TEST(Pictures, TitleNamesSideBandAndDay) {
    PictureCaption caption = ACaption();
    caption.band = "20m";
    EnsureGuiApplication();
    TextRecorder device(QSize(1000, 1000));
    QPainter painter(&device);
    DrawMap(painter, QRectF(0, 0, 1000, 1000), SomePartners(), 20015.0, 0, caption);
    painter.end();
    const auto words = Words(device.Texts());
    EXPECT_NE(std::find(words.begin(), words.end(), "Skimmer HA6PX: what it heard from JN98WD"), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), "Great-circle map · 20m · 2017-07-17 · 2,992 spots (12 without bearing)"),
              words.end());
}

struct SizeCase {
    const char* name;
    int bands;
    int size;
    QSize picture;
};

class RosePictureSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RosePictureSizeTest, TheLongerSideIsTheSizeAskedFor) {
    const SizeCase& c = GetParam();
    std::vector<RoseRow> rows;
    const char* names[] = {"160m", "80m", "60m", "40m", "30m", "20m", "17m", "15m", "12m", "10m"};
    for (int i = 0; i < c.bands; ++i) rows.push_back(Row(names[i], 0, 1, 1));
    EXPECT_EQ(RosePictureSize(rows, c.size), c.picture);
}

// Roses in the squarest grid: columns = ceil(sqrt(bands)), and a title and scale
// below of 0.35 of a rose.
INSTANTIATE_TEST_SUITE_P(Cases, RosePictureSizeTest,
                         ::testing::Values(SizeCase{"no_rows", 0, 1000, {1000, 1000}},
                                           SizeCase{"one_rose", 1, 1000, {1000, 1000}},
                                           SizeCase{"two_side_by_side", 2, 400, {400, 270}},
                                           SizeCase{"three_in_two_lines", 3, 1000, {851, 1000}},
                                           SizeCase{"nine_at_the_largest", 9, 8000, {7164, 8000}},
                                           SizeCase{"ten_four_wide", 10, 8000, {8000, 6700}}),
                         test::RowName);

}  // namespace
}  // namespace tarvonel
