// The pictures' text at every size: never below the smallest size asked for, never
// cut off at the picture's edge, never on top of other text.
#include <algorithm>
#include <tuple>
#include <string>
#include <vector>

#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "drawing/compare_picture.h"
#include "common/app_error.h"
#include "drawing/gui_application.h"
#include "drawing/hours_picture.h"
#include "drawing/map_picture.h"
#include "drawing/picture_text.h"
#include "drawing/rose_picture.h"
#include "drawing/timeline_picture.h"
#include "test_support.h"
#include "text_recorder.h"

namespace tarvonel {
namespace {

using test::TextRecorder;

// One sector 10 degrees wide with a single partner, whose median is also the maximum. Fields not
// set here keep RoseRow's defaults.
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
    // n counts the bands from 1, so a band's three bars are its place times 37, 5 and 110. 160m is
    // the fourth: 148 + 20 + 440 = 608 spots, the longest bar 440. The titles and ring labels
    // expected further down are worked from these places, so a band added or moved here changes
    // them.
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

// The distances are set by hand in steps of 1,000 km and do not follow from the positions. The
// footer test relies on exactly two of them being within 2,500 km.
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

// Side and band are left at their defaults, and a test that needs a band sets it. Both times fall
// on one UTC day, which is why the title test expects a single date and not a span.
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
    // Each of the 30 cells, six bands by four bearings and one without, gets the same six values:
    // two below zero, zero itself and three above. Add's second argument grows with the band, from
    // 1 for 160m to 6 for 15m.
    for (std::size_t band = 0; band < pairs.bands.size(); ++band)
        for (int degree : {10, 95, 200, 275, kNoBearing})
            for (double db : {-12.5, -3.0, 0.0, 4.5, 9.0, 14.0}) pairs.cells[{band, degree}].Add(db, band + 1);
    return pairs;
}

// Rose and BandRoses both go through DrawRose with the same rows; Draw renames the bands for Rose.
enum class Kind { Rose, BandRoses, Map, Compare };

struct LayoutCase {
    const char* name;
    Kind kind;
    QSize size;
    double minFont;  // 0: a file's
};

// Paints one case on a recorder and returns the texts it caught, so that the tests can check
// words, sizes and boxes instead of pixels. The case's minFont replaces the minFontPixels of the
// style passed in; other settings, such as sameScale, go on to the roses and the map as the caller
// set them.
std::vector<TextRecorder::Text> Draw(const LayoutCase& c, PictureStyle style) {
    EnsureGuiApplication();
    TextRecorder device(c.size);
    QPainter painter(&device);
    const QRectF area(QPointF(0, 0), QSizeF(c.size));
    style.minFontPixels = c.minFont;
    // The style is not passed on here, so minFont does not reach this picture and its cases keep
    // 0, the limit of a file.
    if (c.kind == Kind::Compare) {
        DrawCompare(painter, area, SomePairs(), 10);
    } else if (c.kind == Kind::Map) {
        DrawMap(painter, area, SomePartners(), 20015.0, 0, ACaption(), style);
    } else {
        std::vector<RoseRow> rows = NineBands();
        // With one name on all 27 rows there is nothing left to split by band, and nine rows share
        // each of the three sectors.
        if (c.kind == Kind::Rose)
            for (RoseRow& row : rows) row.band = "all";
        DrawRose(painter, area, rows, 10, ACaption(), style);
    }
    // Painting is ended before the recorder is read, so that its list of texts is complete.
    painter.end();
    return device.Texts();
}

class PictureLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PictureLayoutTest, TextIsLargeEnoughWithinThePictureAndApart) {
    const LayoutCase& c = GetParam();
    const std::vector<TextRecorder::Text> texts = Draw(c, {});
    // Without this a picture that draws no text at all would pass, since the loops below would
    // have nothing to check.
    ASSERT_FALSE(texts.empty());
    // Zero asks for the limit that FileMinFontPixels gives for this size; a positive minFont is
    // the limit itself. Fonts are drawn in whole pixels, so the limit is rounded before it is
    // compared: 12.5 becomes 13, as lround takes halves away from zero.
    const double smallest = c.minFont > 0 ? c.minFont : FileMinFontPixels(c.size.width(), c.size.height());
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(c.size)).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const auto& text : texts) {
        EXPECT_GE(text.pixels, static_cast<int>(std::lround(smallest))) << text.words.toStdString();
        EXPECT_TRUE(inside.contains(text.box)) << text.words.toStdString() << " is cut off";
    }
    // Every pair is compared once, and no text with itself, because j starts after i. Each box
    // loses 1 px on all sides first, so an overlap of up to 2 px still passes.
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

// The texts in the recorder's order, each one whole: a text with line breaks stays a single entry.
// Counting or finding in the result therefore matches complete texts, never a part of one.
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
    // The order of the recorded texts need not be the order seen in the picture, so each title
    // keeps its corner and is sorted by it.
    std::vector<std::pair<QPointF, std::string>> titles;
    for (const auto& text : texts)
        if (text.words.contains(QRegularExpression(QStringLiteral("^[0-9]+m: ")))) titles.push_back({text.box.topLeft(), text.words.toStdString()});
    // Reading order: top to bottom, then left to right. The heights are rounded first, so that
    // titles in one line of roses still go by x when their tops differ by a fraction: 100.2 and
    // 100.4 both count as 100.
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
    // Only whole texts count, so a 50 within a longer label does not. 10m alone has this ring; the
    // next smallest band, 12m, already has a bar of 220 spots.
    EXPECT_EQ(std::count(own.begin(), own.end(), "50"), 1);
    // On the shared scale all nine roses take the rings of 80m: the 50 is gone even from 10m, and
    // each rose writes 1,000 once.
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
    // 20,015 km is half the way round a sphere of 6,371 km radius (pi times 6,371), so the map
    // reaches the antipode and no partner lies beyond its edge.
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
    // One row for each band, so that there are as many roses as bands. `names` holds ten, and a
    // case that asked for more would read past its end.
    for (int i = 0; i < c.bands; ++i) rows.push_back(Row(names[i], 0, 1, 1));
    // Ten bands take 4 columns and 3 lines, 3.35 roses high with the part below: at 8,000 px wide
    // a rose is 2,000 px and the height 6,700. Three bands take 2 by 2, 2.35 high, so the height
    // is the longer side and the width is 1,000 * 2 / 2.35 = 851. A single rose, or none, stays
    // square.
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

TEST(Pictures, MapFooterCountsThePartnersWithinTheRadius) {
    // SomePartners lie 1,000 to 6,000 km away: two within 2,500 km.
    EnsureGuiApplication();
    TextRecorder device(QSize(1000, 1000));
    QPainter painter(&device);
    // The partners' distanceKm decides, not their positions: AA1AA at 1,000 km and AA2AA at 2,000
    // km are inside, the other four are not.
    DrawMap(painter, QRectF(0, 0, 1000, 1000), SomePartners(), 2500.0, 0, ACaption());
    painter.end();
    const auto words = Words(device.Texts());
    EXPECT_NE(std::find(words.begin(), words.end(), "2 partners placed"), words.end());
}

// Returns the words of a timeline with one step a day, for a span given as day numbers since 1970.
// Only the first day has a step; the axis has to name the other days all the same, and its labels
// are what the callers look for.
std::vector<std::string> TimelineWords(std::int64_t firstDay, std::int64_t lastDay) {
    TimelineTable table;
    table.stepMinutes = 1440;
    table.firstDay = firstDay;
    table.lastDay = lastDay;
    // A step begins at a time in seconds, hence the day number times 86,400: 17165 gives
    // 1483056000, midnight at the start of 2016-12-30.
    table.bands.push_back(TimelineBand{"all", {TimelineStep{firstDay * 86400, 5, 2, 10.0, 12.0}}});
    SpanCaption caption;
    caption.call = "HA6PX";
    caption.side = "beacon";
    caption.grid = "JN97";
    EnsureGuiApplication();
    TextRecorder device(QSize(1000, 600));
    QPainter painter(&device);
    DrawTimeline(painter, QRectF(0, 0, 1000, 600), table, caption);
    painter.end();
    return Words(device.Texts());
}

TEST(Pictures, TimelineAxisNamesTheYearWhenTheSpanCrossesOne) {
    // 2016-12-30 to 2017-01-02; within one year, 2017-07-16 to 2017-07-19.
    const auto crossing = TimelineWords(17165, 17168);
    // Days 17166 and 17167, on either side of the new year, must both carry their year.
    EXPECT_NE(std::find(crossing.begin(), crossing.end(), "2016-12-31"), crossing.end());
    EXPECT_NE(std::find(crossing.begin(), crossing.end(), "2017-01-01"), crossing.end());
    // Inside one year the label is month and day alone: day 17364 shows as 07-17.
    const auto within = TimelineWords(17363, 17366);
    EXPECT_NE(std::find(within.begin(), within.end(), "07-17"), within.end());
}

// Band names without any rows. That is enough to ask for a picture's size, which the callers vary
// through the number of bands alone.
HoursTable HoursOfBands(int bands) {
    HoursTable table;
    table.choice.byBand = true;
    for (int i = 1; i <= bands; ++i) table.bands.push_back("b" + std::to_string(i));
    return table;
}

// HG17WP's hours as the window shows them: 30-degree sectors and the partners
// without bearing, spots in most cells, on one band or four.
HoursTable SomeHours(bool byBand) {
    HoursTable table;
    table.choice.byBand = byBand;
    table.bands = byBand ? std::vector<std::string>{"80m", "40m", "20m", "15m"} : std::vector<std::string>{"all"};
    for (const std::string& band : table.bands)
        for (int hour = 0; hour < 24; ++hour)
            for (int from = 0; from <= 360; from += 30) {
                // The loop's last value, 360, is not a sector: that row keeps `from` and `to`
                // unset, and this is how partners without bearing are given. Each hour thus has 12
                // sectors and one such row, 312 rows for a band.
                HoursRow row;
                row.band = band;
                row.hour = hour;
                if (from < 360) row.from = from, row.to = from + 30;
                // Between 1 and 300, never 0. Hour 23 from 330 degrees gives 161 + 330 = 491, a
                // remainder of 191 and so 192 spots.
                row.spots = static_cast<std::uint64_t>(1 + (hour * 7 + from) % 300);
                table.rows.push_back(row);
            }
    return table;
}

// The times are ready text here, while ACaption gives seconds. The span covers the same two days
// as SomeTimeline.
SpanCaption SomeSpan() {
    SpanCaption caption;
    caption.call = "HG17WP";
    caption.side = "heard";
    caption.grid = "JN97";
    caption.firstTime = "2017-07-16 00:02";
    caption.lastTime = "2017-07-17 23:58";
    caption.days = 2;
    caption.spots = 12345;
    return caption;
}

TimelineTable SomeTimeline() {
    TimelineTable table;
    table.stepMinutes = 60;
    table.firstDay = 17363;  // 2017-07-16
    table.lastDay = 17364;
    for (const char* band : {"80m", "40m", "20m"}) {
        TimelineBand line{band, {}};
        // 48 steps of an hour fill both days, the last one starting at 23:00 on the 17th. The
        // figures repeat after 9 and after 20 steps, so neighbouring steps always differ.
        for (int step = 0; step < 48; ++step)
            line.steps.push_back(TimelineStep{17363 * 86400 + step * 3600, 3u + step % 9, 2, 5.0 + step % 20, 30.0});
        table.bands.push_back(line);
    }
    return table;
}

// FitCaseName uses these values as indexes into its list of names, so a picture added or moved
// here must be added or moved there as well.
enum class Picture { Rose, BandRoses, Map, Hours, BandHours, Timeline, Compare };

// Each picture at a window's size: the size it asks for, and what it draws there.
struct Fitted {
    QSize size;
    std::vector<TextRecorder::Text> texts;
    std::vector<QRectF> elements;
};

// Takes the two steps of a window: asks the picture which size it wants for the view, then draws
// it at that size. Both steps must get the same data, caption and style, or the size would be
// worked out for a different picture from the one drawn.
Fitted FitAndDraw(Picture kind, QSize view, double font) {
    // Qt needs its application object before fonts can be used, and the fit functions below
    // already work with a smallest font size.
    EnsureGuiApplication();
    PictureStyle style;
    style.minFontPixels = font;
    std::vector<RoseRow> rows = NineBands();
    if (kind == Picture::Rose)
        for (RoseRow& row : rows) row.band = "all";
    const HoursTable hours = SomeHours(kind == Picture::BandHours);
    const TimelineTable timeline = SomeTimeline();
    const PartnerMap map = SomePartners();
    const ComparePairs pairs = SomePairs();
    QSize size;
    switch (kind) {
        case Picture::Rose:
        case Picture::BandRoses: size = RoseFitSize(rows, 10, ACaption(), view, style); break;
        case Picture::Map: size = MapFitSize(map, 20015.0, ACaption(), view, style); break;
        case Picture::Hours:
        case Picture::BandHours: size = HoursFitSize(hours, SomeSpan(), view, style); break;
        case Picture::Timeline: size = TimelineFitSize(timeline, SomeSpan(), view, style); break;
        case Picture::Compare: size = CompareFitSize(pairs, view, style); break;
    }
    TextRecorder device(size);
    QPainter painter(&device);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    switch (kind) {
        case Picture::Rose:
        case Picture::BandRoses: DrawRose(painter, area, rows, 10, ACaption(), style); break;
        case Picture::Map: DrawMap(painter, area, map, 20015.0, 0, ACaption(), style); break;
        case Picture::Hours:
        case Picture::BandHours: DrawHours(painter, area, hours, SomeSpan(), style); break;
        case Picture::Timeline: DrawTimeline(painter, area, timeline, SomeSpan(), style); break;
        case Picture::Compare: DrawCompare(painter, area, pairs, 10, style); break;
    }
    painter.end();
    return {size, device.Texts(), device.Elements()};
}

struct WindowCase {
    QSize view;
    double font;  // the window's: 13 at a scale of 1, 20 at 1.5
};

// Small, low, tall and large views at both fonts. Every picture is run in each of the twelve,
// which makes 84 tests.
const WindowCase kWindowCases[] = {
    {{400, 300}, 13},   {{400, 800}, 13},   {{1200, 300}, 13}, {{1366, 740}, 13}, {{1500, 650}, 13},
    {{1600, 1000}, 13}, {{720, 1440}, 13},  {{2560, 1440}, 13}, {{2560, 640}, 13}, {{400, 300}, 20},
    {{1066, 700}, 20},  {{1600, 400}, 20},
};

class PictureFitTest : public ::testing::TestWithParam<std::tuple<Picture, WindowCase>> {};

TEST_P(PictureFitTest, EverythingInsideTextLargeEnoughAndApart) {
    const auto [kind, c] = GetParam();
    const Fitted drawn = FitAndDraw(kind, c.view, c.font);
    EXPECT_EQ(drawn.size.width(), c.view.width()) << "never wider than the view: it scrolls down only";
    EXPECT_GE(drawn.size.height(), c.view.height());
    // Five of the twelve windows qualify: 1366x740, 1500x650, 1600x1000, 2560x1440 and 2560x640,
    // all at font 13. In the others the picture may be taller than the view.
    if (c.view.width() >= 1366 && c.view.height() >= 640 && c.font <= 13) {
        EXPECT_EQ(drawn.size, c.view) << "a large window shows the whole picture without scrolling";
    }
    ASSERT_FALSE(drawn.texts.empty());
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(drawn.size)).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const auto& text : drawn.texts) {
        EXPECT_GE(text.pixels, static_cast<int>(std::lround(c.font))) << text.words.toStdString();
        EXPECT_TRUE(inside.contains(text.box)) << text.words.toStdString() << " is cut off";
    }
    // By its edges: a line's box has no width or height, which QRectF::contains refuses.
    auto within = [&](const QRectF& box) {
        return box.left() >= inside.left() && box.right() <= inside.right() && box.top() >= inside.top() &&
               box.bottom() <= inside.bottom();
    };
    // Elements are held to the picture's edges only. They may cross each other or lie under a
    // text, so they take no part in the overlap check below.
    for (const QRectF& element : drawn.elements)
        EXPECT_TRUE(within(element)) << "an element at " << element.x() << "," << element.y() << " "
                                              << element.width() << "x" << element.height() << " is cut off";
    for (std::size_t i = 0; i < drawn.texts.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.texts.size(); ++j) {
            const QRectF a = drawn.texts[i].box.adjusted(1, 1, -1, -1), b = drawn.texts[j].box.adjusted(1, 1, -1, -1);
            EXPECT_FALSE(a.intersects(b)) << drawn.texts[i].words.toStdString() << " overlaps "
                                          << drawn.texts[j].words.toStdString();
        }
}

// Gives names such as band_roses_400x300_font13. The font has to be part of it: 400x300 occurs at
// 13 and at 20, and GoogleTest does not accept two tests of the same name in one suite.
std::string FitCaseName(const ::testing::TestParamInfo<std::tuple<Picture, WindowCase>>& info) {
    const char* kinds[] = {"rose", "band_roses", "map", "hours", "band_hours", "timeline", "compare"};
    const auto& [kind, c] = info.param;
    return std::string(kinds[static_cast<int>(kind)]) + "_" + std::to_string(c.view.width()) + "x" +
           std::to_string(c.view.height()) + "_font" + std::to_string(static_cast<int>(c.font));
}

INSTANTIATE_TEST_SUITE_P(Windows, PictureFitTest,
                         ::testing::Combine(::testing::Values(Picture::Rose, Picture::BandRoses, Picture::Map,
                                                              Picture::Hours, Picture::BandHours, Picture::Timeline,
                                                              Picture::Compare),
                                            ::testing::ValuesIn(kWindowCases)),
                         FitCaseName);

TEST(Pictures, CompareRoseInAWideLowWindowHasNorthUpAndEastRight) {
    const Fitted drawn = FitAndDraw(Picture::Compare, {1500, 650}, 13);
    // Finds the middle of the first text with exactly these words. ASSERT macros cannot be used in
    // a lambda that returns a value, so a missing label is recorded as a failure and the
    // comparisons go on with the point (0, 0).
    auto at = [&](const char* words) {
        for (const auto& text : drawn.texts)
            if (text.words == QLatin1String(words)) return text.box.center();
        ADD_FAILURE() << words << " not drawn";
        return QPointF();
    };
    // y grows downward in Qt, so the northern label has the smaller y. 330 and 150 are opposite
    // bearings, as are 90 and 270.
    EXPECT_LT(at("330").y(), at("150").y()) << "north at the top";
    EXPECT_GT(at("90").x(), at("270").x()) << "east on the right";
    EXPECT_GT(at("90").x() - at("270").x(), 200) << "a rose of some size";
}

TEST(Pictures, HoursPictureIsAsWideAsAskedWhateverTheBands) {
    EXPECT_EQ(HoursPictureSize(HoursOfBands(1), 1000).width(), 1000);
    EXPECT_EQ(HoursPictureSize(HoursOfBands(13), 1000).width(), 1000);
    // The width stays fixed, so 64 bands have to be fitted in by height and columns. The height is
    // bounded from both sides: above 200, yet no more than the width.
    const QSize most = HoursPictureSize(HoursOfBands(64), 1000);
    EXPECT_EQ(most.width(), 1000);
    EXPECT_GT(most.height(), 200);
    EXPECT_LE(most.height(), 1000) << "more bands take more columns";
    // Too narrow for so many panels: refused, never a sliver of a picture.
    EXPECT_THROW(HoursPictureSize(HoursOfBands(64), 400), AppError);
    // 400 bands are refused even at the width that was enough for 64.
    EXPECT_THROW(HoursPictureSize(HoursOfBands(400), 1000), AppError);
}

}  // namespace
}  // namespace tarvonel
