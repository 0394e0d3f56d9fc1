#include "analysis/rose_table.h"

#include <gtest/gtest.h>

#include "spot_fixture.h"
#include "test_support.h"

namespace tarvonel {
namespace {

// XX1XX's bearing comes from ctybasic.txt: (50 N, 10 W) seen from JJ00 (0, 0) is
// atan2(sin(-10) cos 50, sin 50) = -8.29, so 352 degrees (worked by hand).
TEST(RoseTable, SumsEverySectorOfAllBands) {
    const test::SpotDay day;
    EXPECT_EQ(RoseTableCsv(BuildRoseTable(day.Read(), 10, false)),
              "band,from,to,spots,partners,median_db,max_db\n"
              "all,0,10,3,2,11.5,15\n"       // 009, 360 as north, 009 without SNR; even median
              "all,10,20,3,1,16,20\n"        // the edge 010; "x" is no number
              "all,90,100,1,1,30,30\n"        // sorts before 350 as a number
              "all,350,360,2,2,3,9\n"        // 359 and 352
              "all,none,,1,1,5,5\n");
}

TEST(RoseTable, SplitsByBandInFrequencyOrder) {
    const test::SpotDay day;
    EXPECT_EQ(RoseTableCsv(BuildRoseTable(day.Read(), 10, true)),
              "band,from,to,spots,partners,median_db,max_db\n"
              "40m,0,10,1,1,,\n"             // the only SNR is empty
              "40m,10,20,2,1,20,20\n"
              "40m,350,360,1,1,9,9\n"
              "20m,0,10,2,2,11.5,15\n"
              "20m,10,20,1,1,12,12\n"
              "20m,90,100,1,1,30,30\n"
              "20m,350,360,1,1,-3,-3\n"
              "20m,none,,1,1,5,5\n");
}

// 160m sorts before 15m in frequency, after it in text; two spellings of a band are
// one band, named as first met.
TEST(RoseTable, BandsByFrequencyAndSpellingsJoined) {
    SpotTally tally;
    const PartnerFix north{PartnerFix::Source::Skim, "000", LatLon{10, 0}};
    for (const char* band : {"15m", "20M", "160m", "20m", "2200m", "vhf"}) {
        test::HandSpot spot;
        spot.band = band;
        spot.fix = north;
        tally.Keep(spot.Kept());
    }
    EXPECT_EQ(RoseTableCsv(BuildRoseTable(tally, 360, true)),
              "band,from,to,spots,partners,median_db,max_db\n"
              "2200m,0,360,1,1,,\n"
              "160m,0,360,1,1,,\n"
              "20M,0,360,2,1,,\n"
              "15m,0,360,1,1,,\n"
              "vhf,0,360,1,1,,\n");
}

TEST(RoseTable, WideSectors) {
    const test::SpotDay day;
    EXPECT_EQ(RoseTableCsv(BuildRoseTable(day.Read(), 90, false)),
              "band,from,to,spots,partners,median_db,max_db\n"
              "all,0,90,6,3,13.5,20\n"        // 8 12 15 20
              "all,90,180,1,1,30,30\n"
              "all,270,360,2,2,3,9\n"
              "all,none,,1,1,5,5\n");
}

TEST(RoseTable, MedianHasAtMostOneDecimal) {
    SpotTally tally;
    for (double snr : {1.25, 2.0}) {
        test::HandSpot spot;
        spot.snr = snr;
        spot.fix = {PartnerFix::Source::Skim, "45", LatLon{}};
        tally.Keep(spot.Kept());
    }
    EXPECT_EQ(RoseTableCsv(BuildRoseTable(tally, 360, false)),
              "band,from,to,spots,partners,median_db,max_db\nall,0,360,2,1,1.6,2\n");
}

TEST(RoseTable, SectorMustDivide360) {
    for (int bad : {0, -10, 7, 361, 720}) {
        EXPECT_EQ(test::ErrorOf([&] { CheckSectorDegrees(bad); }),
                  "Sector size must divide 360 (got " + std::to_string(bad) + ")");
    }
    for (int good : {1, 5, 10, 15, 45, 360}) EXPECT_EQ(test::ErrorOf([&] { CheckSectorDegrees(good); }), "(no error)");
}

}  // namespace
}  // namespace tarvonel
