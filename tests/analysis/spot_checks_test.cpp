/*
 * Checks which spots are refused as damaged, first by SNR and time limits alone, then through one
 * SpotChecks object, then through a whole file read. Takes() gives the verdict on a spot and also
 * changes the object: it counts the refusals by cause and remembers the bands met, so the order of
 * calls decides the figures. The last test reads a file into a SpotTally and expects the refused
 * lines to show up in a warning, not in the tally.
 */
#include "analysis/spot_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "spot_fixture.h"

namespace tarvonel {
namespace {

TEST(SpotChecks, AnSnrIsMinusThirtyToNinetyNineDb) {
    for (const double db : {-30.0, -29.5, 0.0, 12.0, 99.0}) EXPECT_TRUE(SnrAllowed(db)) << db;
    // NaN compares false with everything, so a check that refuses what is below -30 or above 99
    // would let it through; the SNR has to be shown to lie inside the range.
    for (const double db : {-30.5, 99.5, 1e308, -1e308, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(SnrAllowed(db)) << db;
    }
}

TEST(SpotChecks, ATimeFallsFromTheFirstRbnDayToTomorrow) {
    // The argument stands for the present moment. The limit is the end of tomorrow's UTC day, not
    // 24 hours from now, which would already end at 00:00:25 on the 18th.
    const SpotChecks checks(1500249625);  // 2017-07-17 00:00:25 UTC
    EXPECT_FALSE(checks.TimeAllowed(1235174399));  // 2009-02-20 23:59:59
    EXPECT_TRUE(checks.TimeAllowed(1235174400));   // 2009-02-21 00:00:00
    EXPECT_TRUE(checks.TimeAllowed(1500422399));   // 2017-07-18 23:59:59, tomorrow's last second
    EXPECT_FALSE(checks.TimeAllowed(1500422400));  // 2017-07-19 00:00:00
    EXPECT_EQ(checks.LastDay(), 17365);            // 2017-07-18
}

TEST(SpotChecks, KeptSpotsAreCountedByWhatIsWrong) {
    SpotChecks checks(1500249625);
    test::HandSpot spot;
    spot.time = 1500249625;
    spot.snr = 12;
    EXPECT_TRUE(checks.Takes(spot.Kept()));
    spot.snr = std::nullopt;  // no SNR ("-") is no damage
    EXPECT_TRUE(checks.Takes(spot.Kept()));
    spot.snr = 1e308;
    EXPECT_FALSE(checks.Takes(spot.Kept()));
    // Back to a good SNR, so that the next refusal can only come from the time.
    spot.snr = 5;
    spot.time = 0;  // 1970
    EXPECT_FALSE(checks.Takes(spot.Kept()));
    spot.time = 1500249625;
    // 20m already holds one of the 64 places from the spots taken above. x0 to x62 fill the other
    // 63, and x63 to x69 are the 7 refused.
    for (int band = 0; band < 70; ++band) {
        spot.band = std::string("x").append(std::to_string(band));
        checks.Takes(spot.Kept());
    }
    // With the 64 places full, a band not met before would be refused; this one passes because it
    // matches 20m without regard to case.
    spot.band = "20M";  // the first band, "20m", in another case
    EXPECT_TRUE(checks.Takes(spot.Kept()));
    EXPECT_EQ(checks.Damaged().time, 1u);
    EXPECT_EQ(checks.Damaged().snr, 1u);
    EXPECT_EQ(checks.Damaged().band, 7u) << "20m and x0 to x62 are the 64 bands";
    EXPECT_EQ(DamagedWarning("day.csv", checks.Damaged(), checks.LastDay()),
              "\"day.csv\": 9 damaged lines left out: 1 with a time outside 2009-02-21 to 2017-07-18, 1 with an "
              "SNR outside -30 to 99 dB, 7 with a band after the first 64");
    EXPECT_EQ(DamagedWarning("day.csv", DamagedLines{}, checks.LastDay()), "");
}

// compare printed a median of -nan from SNRs of +-1e308: they are damaged lines now.
TEST(SpotChecks, EveryAnalysisLeavesOutAbsurdSnrs) {
    test::TempDir dir;
    test::WriteFile(dir / "day.csv",
                    "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\n"
                    "QZ7RLM,QZ,OC,14025.0,20m,AA1AA,AA,EU,CW,1e308,2017-07-17 00:00:01,22,CQ\n"
                    "QZ7RLM,QZ,OC,14025.0,20m,AA1AA,AA,EU,CW,-1e308,2017-07-17 00:00:02,22,CQ\n"
                    "QZ7RLM,QZ,OC,14025.0,20m,AA1AA,AA,EU,CW,7,2017-07-17 00:00:03,22,CQ\n");
    RoadSetup setup;
    setup.query = SpotQuery{Side::Beacon, {"QZ7RLM"}, false};
    setup.refGrid = "JJ00";
    setup.dataFolder = dir.path();
    std::vector<std::string> warnings;
    setup.warn = [&](const std::string& text) { warnings.push_back(text); };
    SpotTally tally;
    ReadIntoTally<SpotTally>(ExpandSpotInputs({dir / "day.csv"}), setup, tally,
                             [](std::size_t i) { return SpotTally(i); });
    // This count is what proves the omission: the median of -1e308, 7 and 1e308 would be 7 as
    // well.
    EXPECT_EQ(tally.Spots(), 1u);
    // Stops the test here if there is no cell, since the next line dereferences begin().
    ASSERT_EQ(tally.Cells().size(), 1u);
    EXPECT_EQ(tally.Cells().begin()->second.snr.Median(), 7.0);
    std::string expected(1, '"');
    expected.append((dir / "day.csv").string()).append("\": 2 damaged lines left out: 2 with an SNR outside -30 to 99 dB");
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), expected), warnings.end())
        << ::testing::PrintToString(warnings);
}

}  // namespace
}  // namespace tarvonel
