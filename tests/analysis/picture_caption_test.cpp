/*
 * Checks the texts that go with a saved picture: the headline, the subtitle, the file name and the
 * spot count. A table of rows feeds one parameterized test, which runs a single caption through
 * all three text functions, so a change of wording in one shows beside the other two. Separate
 * tests cover the default fields, the filters at the subtitle's end and the grouping of thousands.
 */
#include "analysis/picture_caption.h"

#include <gtest/gtest.h>

#include "common/utc_time.h"
#include "test_support.h"

namespace tarvonel {
namespace {

struct CaptionRow {
    const char* name;
    PictureCaption caption;
    const char* headline;
    const char* subtitle;  // of a "Great-circle map"
    const char* fileName;  // of a "map"
};

// Builds a row's caption with the grid fixed at JN97, which is why the headlines of the table all
// end in "from JN97". An empty band stands for all bands, and an empty time leaves its field as
// constructed.
PictureCaption Caption(std::string beacon, std::string band, std::string first, std::string last, int spots,
                       int withoutBearing = 0, Side side = Side::Beacon) {
    PictureCaption caption;
    caption.beacon = std::move(beacon);
    caption.grid = "JN97";
    caption.band = std::move(band);
    // Times are given as the RBN writes them; empty: no dated spot.
    if (!first.empty()) caption.firstTime = ParseUtcTime(first);
    // Only the dates of the two times reach the texts: 00:00:25 and 23:56:46 of 2017-07-17 give
    // one day, while the 10th and the 17th give "2017-07-10..2017-07-17".
    if (!last.empty()) caption.lastTime = ParseUtcTime(last);
    caption.spots = spots;
    // At 0 the subtitle has no bracket at all; at 12 it adds "(12 without bearing)" after the
    // count.
    caption.spotsWithoutBearing = withoutBearing;
    caption.side = side;
    return caption;
}

class PictureCaptionTest : public ::testing::TestWithParam<CaptionRow> {};

TEST_P(PictureCaptionTest, NamesCallSideBandAndDays) {
    const CaptionRow& row = GetParam();
    EXPECT_EQ(PictureHeadline(row.caption), row.headline);
    EXPECT_EQ(PictureSubtitle(row.caption, "Great-circle map"), row.subtitle);
    // The file name drops what the subtitle spells out: no "all bands", no count. It adds "heard"
    // for the heard side only, and the slash of DL1ABC/P becomes a dash, since a slash would
    // separate folders in a path.
    EXPECT_EQ(PictureFileName(row.caption, "map"), row.fileName);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PictureCaptionTest,
    ::testing::Values(
        CaptionRow{"one_band_one_day",
                   Caption("HA6PX", "20m", "2017-07-17 00:00:25", "2017-07-17 23:56:46", 2992, 12),
                   "Skimmer HA6PX: what it heard from JN97",
                   "Great-circle map · 20m · 2017-07-17 · 2,992 spots (12 without bearing)",
                   "HA6PX 20m 2017-07-17 map.png"},
        CaptionRow{"all_bands_left_out_of_the_name",
                   Caption("HA6PX", "", "2017-07-17 00:00:25", "2017-07-17 23:56:46", 1234567),
                   "Skimmer HA6PX: what it heard from JN97",
                   "Great-circle map · all bands · 2017-07-17 · 1,234,567 spots", "HA6PX 2017-07-17 map.png"},
        CaptionRow{"span_of_days",
                   Caption("HA6PX", "40m", "2017-07-10 00:00:01", "2017-07-17 23:59:59", 1),
                   "Skimmer HA6PX: what it heard from JN97", "Great-circle map · 40m · 2017-07-10..2017-07-17 · 1 spot",
                   "HA6PX 40m 2017-07-10..2017-07-17 map.png"},
        CaptionRow{"heard_side",
                   Caption("K1ABC", "20m", "2017-07-17 01:00:00", "2017-07-17 02:00:00", 999, 0, Side::Heard),
                   "Heard: where K1ABC was heard from JN97", "Great-circle map · 20m · 2017-07-17 · 999 spots",
                   "K1ABC heard 20m 2017-07-17 map.png"},
        CaptionRow{"no_spots", Caption("HA6PX", "", "", "", 0), "Skimmer HA6PX: what it heard from JN97",
                   "Great-circle map · all bands · no spots", "HA6PX map.png"},
        CaptionRow{"slash_in_call_kept_out_of_the_name",
                   Caption("DL1ABC/P", "6m", "2020-06-01 10:00:00", "2020-06-01 10:00:00", 1000),
                   "Skimmer DL1ABC/P: what it heard from JN97", "Great-circle map · 6m · 2020-06-01 · 1,000 spots",
                   "DL1ABC-P 6m 2020-06-01 map.png"},
        CaptionRow{"no_dated_spot_gives_no_day",
                   Caption("HA6PX", "20m", "", "", 5),
                   "Skimmer HA6PX: what it heard from JN97", "Great-circle map · 20m · 5 spots", "HA6PX 20m map.png"}),
    test::RowName);

// The table's helper sets both fields itself, so only a caption built bare can show their
// defaults; the filter test below relies on the empty band reading "all bands".
TEST(PictureCaption, DefaultsToTheBeaconSideAndAllBands) {
    const PictureCaption caption;
    EXPECT_EQ(caption.side, Side::Beacon);
    EXPECT_EQ(caption.band, "");
}

TEST(PictureCaption, SubtitleEndsWithTheFiltersInForce) {
    PictureCaption caption;
    caption.spots = 3;
    caption.filters = "CW · EU skimmers";
    EXPECT_EQ(PictureSubtitle(caption, "Bearing rose"), "Bearing rose · all bands · 3 spots · CW · EU skimmers");
    // With no spots the filters must still follow, as they may be the reason for the empty
    // picture.
    caption.spots = 0;
    EXPECT_EQ(PictureSubtitle(caption, "Bearing rose"), "Bearing rose · all bands · no spots · CW · EU skimmers");
}

// Zero is "0 spots" here but "no spots" in a subtitle, so the two wordings must be kept apart. 999
// and 1000 lie on either side of the first comma.
TEST(PictureCaption, SpotsTextGroupsThousands) {
    EXPECT_EQ(SpotsText(0), "0 spots");
    EXPECT_EQ(SpotsText(1), "1 spot");
    EXPECT_EQ(SpotsText(999), "999 spots");
    EXPECT_EQ(SpotsText(1000), "1,000 spots");
    EXPECT_EQ(SpotsText(12345678), "12,345,678 spots");
}

}  // namespace
}  // namespace tarvonel
