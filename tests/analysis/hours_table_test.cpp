#include "analysis/hours_table.h"

#include <gtest/gtest.h>

#include "analysis/tally_reading.h"
#include "listening_days.h"
#include "spot_fixture.h"
#include "test_support.h"

namespace tarvonel {
namespace {

// The figures below come from the numbered lines of listening_days.h. With 90°
// sectors: AA1A (010) is in 0-90, BB1B, CC1C and EE1E (100, 105, 110) in 90-180,
// DD1D (200) in 180-270, ZZ9Z in none. The hour is field 11's; L13 (hour 25) counts
// nowhere, nor do the headers and the "(N rows)" lines.
HoursTally ReadDays(const test::ListeningDays& days, Side side, const std::string& call, bool coverage,
                    unsigned jobs = 1) {
    RoadSetup setup;
    setup.query = SpotQuery{side, {call}, false};
    setup.refGrid = "JJ00";
    setup.dataFolder = days.dir.path();
    setup.jobs = jobs;
    return ReadHoursTally(ExpandSpotInputs({days.dir / "day16.csv", days.dir / "day17.csv"}), setup, coverage);
}

struct HoursCase {
    const char* name;
    Side side;
    const char* call;
    HoursChoice choice;
    const char* csv;
};

class HoursOfDays : public ::testing::TestWithParam<HoursCase> {};

TEST_P(HoursOfDays, GiveTheCellsWorkedByHand) {
    const HoursCase& c = GetParam();
    const test::ListeningDays days;
    for (unsigned jobs : {1u, 2u}) {
        const HoursTally tally = ReadDays(days, c.side, c.call, c.choice.coverage, jobs);
        EXPECT_EQ(HoursTableCsv(BuildHoursTable(tally, c.choice)), c.csv) << "jobs " << jobs;
    }
}

INSTANTIATE_TEST_SUITE_P(
    HoursTable, HoursOfDays,
    ::testing::Values(
        // Listening pairs (date, skimmer) per hour and sector, all bands together:
        //   0h, 0-90: AA1A (L4); heard by it: 1 of 1.
        //   0h, 90-180: EE1E, BB1B, CC1C (L5, L6, L8, L10); EE1E did not hear the
        //     call: 2 of 3 = 0.667. Spots 20, 8, 9: median 9.
        //   0h, 180-270: DD1D on 40M (L7) and on 20m (L9): one pair, no spot.
        //   1h: DD1D (L11), ZZ9Z (L12), each heard it once.
        //   23h, 0-90: AA1A on the 16th (L1) and on the 17th (L14): two dates, two
        //     pairs, both heard; L14 has no SNR, so the median is L1's 10.
        //   23h, 90-180: BB1B and CC1C on the 16th (L2, L3): 2 pairs, nobody heard it.
        HoursCase{"coverage_all_bands", Side::Heard, "QZ7RLM", {90, false, true},
                  "band,hour,from,to,spots,partners,days,median_db,listening,heard_share\n"
                  "all,0,0,90,1,1,1,14,1,1.000\n"
                  "all,0,90,180,3,2,1,9,3,0.667\n"
                  "all,0,180,270,0,0,0,,1,0.000\n"
                  "all,1,180,270,1,1,1,11,1,1.000\n"
                  "all,1,none,,1,1,1,6,1,1.000\n"
                  "all,23,0,90,2,1,2,10,2,1.000\n"
                  "all,23,90,180,0,0,0,,2,0.000\n"},
        HoursCase{"coverage_by_band", Side::Heard, "QZ7RLM", {90, true, true}, test::kListeningCoverageByBand},
        // The default 30° sectors, no coverage: only the cells with a spot; 100 and
        // 105 share 90-120, 010 is in 0-30.
        HoursCase{"heard_default_sectors", Side::Heard, "QZ7RLM", {},
                  "band,hour,from,to,spots,partners,days,median_db\n"
                  "all,0,0,30,1,1,1,14\n"
                  "all,0,90,120,3,2,1,9\n"
                  "all,1,180,210,1,1,1,11\n"
                  "all,1,none,,1,1,1,6\n"
                  "all,23,0,30,2,1,2,10\n"},
        // CC1C as the skimmer: L3 (K1XYZ, 300, the 16th at 23h, 20M: the first
        // spelling of its spots), L8 and L10 (QZ7RLM, 150, 0h): median of 8 and 9.
        HoursCase{"beacon_by_band", Side::Beacon, "CC1C", {90, true, false},
                  "band,hour,from,to,spots,partners,days,median_db\n"
                  "20M,0,90,180,2,1,1,8.5\n"
                  "20M,23,270,360,1,1,1,7\n"},
        // DD1D: K2ABC (L7, 40M) and K3XX (L9, 20m) both at 300 by the prefix rule,
        // one hour: two partners; QZ7RLM (L11) at 150 an hour later.
        HoursCase{"beacon_all_bands", Side::Beacon, "DD1D", {90, false, false},
                  "band,hour,from,to,spots,partners,days,median_db\n"
                  "all,0,270,360,2,2,1,3.5\n"
                  "all,1,90,180,1,1,1,11\n"}),
    test::RowName);

TEST(HoursTable, CoverageIsForTheHeardSideOnly) {
    const test::ListeningDays days;
    EXPECT_EQ(test::ErrorOf([&] { ReadDays(days, Side::Beacon, "CC1C", true); }),
              "Coverage is known only on the heard side: the skimmers that listened for the call");
    const HoursTally tally = ReadDays(days, Side::Heard, "QZ7RLM", false);
    EXPECT_EQ(test::ErrorOf([&] { BuildHoursTable(tally, {7, false, false}); }), "Sector size must divide 360 (got 7)");
}

// The span and the days of the title are the call's spots', L1 to L14, two dates;
// with coverage the lines listened to count only when they are spots of the call
// (L3, listened to earlier on the 16th, does not begin the span).
TEST(HoursTable, SpanAndDaysOfTheSpots) {
    const test::ListeningDays days;
    const HoursTally tally = ReadDays(days, Side::Heard, "QZ7RLM", true);
    EXPECT_EQ(tally.Days(), 2u);
    EXPECT_EQ(tally.Spots(), 8u);  // L1, L4, L6, L8, L10, L11, L12, L14
    // 2017-07-16 00:00:00 UTC is day 17363 after 1970, 1500163200 s (1500000000
    // is 2017-07-14 02:40:00). L1 is the 16th's last second, 86399 s later; L14 is
    // the 17th's last second, 86400 + 86399 s after the 16th began.
    EXPECT_EQ(tally.FirstTime(), std::optional<std::int64_t>(1500249599));
    EXPECT_EQ(tally.LastTime(), std::optional<std::int64_t>(1500335999));
    // On the air in 23h of the 16th (L1), 0h and 1h of the 17th (L4 to L12) and
    // 23h of the 17th (L14).
    EXPECT_EQ(BuildHoursTable(tally, {90, false, true}).hoursOnAir, 4u);
}

// Three days of QZ7RLM, on the air only at 21h of the 16th and of the 17th; AA1A
// (010) and BB1B (100) listen on all three:
//   M1 AA1A, M2 BB1B on the 15th at 21h, hearing others: the call is off the air.
//   M3 AA1A on the 16th at 20h, hearing another: off the air in that hour.
//   M4 AA1A hears the call on the 16th at 21h on 20m (12 dB); M5 BB1B hears another.
//   M6 AA1A hears the call on the 17th at 21h on 40m (8 dB); M7 BB1B hears another
//      on 20m: the call is on the air in that hour, on another band.
inline const std::string kOffAirSkim = "AA1A,JJ00AA,010\r\nBB1B,JJ00AA,100\r\n";
inline const std::string kOffAirDays =
    test::kSpotHeaderLf +
    "AA1A,AA,EU,14025.0,20m,K1XYZ,K,NA,CW,9,2017-07-15 21:10:00,22,CQ\n"   // M1
    "BB1B,BB,EU,14025.0,20m,K1XYZ,K,NA,CW,9,2017-07-15 21:20:00,22,CQ\n"   // M2
    "AA1A,AA,EU,14025.0,20m,K1XYZ,K,NA,CW,9,2017-07-16 20:30:00,22,CQ\n"   // M3
    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,12,2017-07-16 21:05:00,22,CQ\n"  // M4
    "BB1B,BB,EU,14025.0,20m,K1XYZ,K,NA,CW,9,2017-07-16 21:10:00,22,CQ\n"   // M5
    "AA1A,AA,EU,7025.0,40m,QZ7RLM,QZ,OC,CW,8,2017-07-17 21:15:00,22,CQ\n"   // M6
    "BB1B,BB,EU,14025.0,20m,K1XYZ,K,NA,CW,9,2017-07-17 21:40:00,22,CQ\n";  // M7

// Coverage counts a skimmer as listening only in the hours the call was on the air:
// AA1A at 21h, 0-90, listened on the 16th and 17th (not the 15th) and heard it both
// times, 2 of 2 (counting the 15th: 2 of 3, 0.667); BB1B at 21h, 90-180, listened on
// the 16th and 17th, 0 of 2. AA1A at 20h (M3) has no cell at all, not a share of 0.
// By band: 40m has M6 alone; 20m has AA1A's 16th (M4) and BB1B's 16th and 17th, the
// 17th counting although the call was on 40m then.
TEST(HoursTable, CoverageCountsOnlyTheHoursTheCallWasOnTheAir) {
    const test::TempDir dir;
    test::WriteFile(dir / "skim.txt", kOffAirSkim);
    test::WriteFile(dir / "week.csv", kOffAirDays);
    RoadSetup setup;
    setup.query = SpotQuery{Side::Heard, {"QZ7RLM"}, false};
    setup.refGrid = "JJ00";
    setup.dataFolder = dir.path();
    const HoursTally tally = ReadHoursTally(ExpandSpotInputs({dir / "week.csv"}), setup, true);
    const HoursTable all = BuildHoursTable(tally, {90, false, true});
    EXPECT_EQ(HoursTableCsv(all),
              "band,hour,from,to,spots,partners,days,median_db,listening,heard_share\n"
              "all,21,0,90,2,1,2,10,2,1.000\n"
              "all,21,90,180,0,0,0,,2,0.000\n");
    EXPECT_EQ(HoursTableCsv(BuildHoursTable(tally, {90, true, true})),
              "band,hour,from,to,spots,partners,days,median_db,listening,heard_share\n"
              "40m,21,0,90,1,1,1,8,1,1.000\n"
              "20m,21,0,90,1,1,1,12,1,1.000\n"
              "20m,21,90,180,0,0,0,,2,0.000\n");
    // The title's figures: two hours on two days, M4 (2017-07-16 21:05:00, 1500163200
    // + 75900 s) to M6 (the 17th at 21:15:00, 1500163200 + 86400 + 76500 s).
    EXPECT_EQ(all.hoursOnAir, 2u);
    EXPECT_EQ(tally.Days(), 2u);
    EXPECT_EQ(tally.FirstTime(), std::optional<std::int64_t>(1500239100));
    EXPECT_EQ(tally.LastTime(), std::optional<std::int64_t>(1500326100));
}

// A skimmer met with two bearings in one sector (two prefixes, two skim answers)
// is one listener there; fed by hand, as the road would hand its lines. The call is
// on the air in that hour (a skimmer without bearing, ZZ9Z, heard it), or nobody
// would count as listening.
TEST(HoursTable, ASkimmerIsOnePairPerDateWhateverItsBearings) {
    HoursTally tally(0, true);
    const PartnerFix near{PartnerFix::Source::Skim, "010", LatLon{}};
    const PartnerFix nearer{PartnerFix::Source::Skim, "020", LatLon{}, 1};  // another answer: another id
    const PartnerFix none{PartnerFix::Source::None, "", std::nullopt, 2};
    const std::int64_t noon = 1500292800;  // 2017-07-17 12:00:00: 1500163200 + 86400 + 43200
    tally.Listen(ListeningLine{"AB1C", "20m", noon, near});
    tally.Listen(ListeningLine{"AB1C", "20m", noon + 60, nearer});
    tally.Listen(ListeningLine{"AB1C", "20m", noon + 120, near});
    tally.Listen(ListeningLine{"ZZ9Z", "20m", noon + 180, none});
    test::HandSpot heard;
    heard.partner = "ZZ9Z";
    heard.time = noon + 180;
    heard.fix = none;
    tally.Keep(heard.Kept());
    const HoursTable table = BuildHoursTable(tally, {30, false, true});
    EXPECT_EQ(HoursTableCsv(table),
              "band,hour,from,to,spots,partners,days,median_db,listening,heard_share\n"
              "all,12,0,30,0,0,0,,1,0.000\n"
              "all,12,none,,1,1,1,,1,1.000\n");
    EXPECT_EQ(HoursTableCsv(BuildHoursTable(tally, {10, false, true})),
              "band,hour,from,to,spots,partners,days,median_db,listening,heard_share\n"
              "all,12,10,20,0,0,0,,1,0.000\n"
              "all,12,20,30,0,0,0,,1,0.000\n"
              "all,12,none,,1,1,1,,1,1.000\n");
}

// Shares are rounded half up to three decimals: 1 of 3, 2 of 3, 1 of 8 (0.125
// exactly), 1 of 16 (0.0625: 0.063).
TEST(HoursTable, SharesWithThreeDecimals) {
    HoursTable table;
    table.choice.coverage = true;
    for (const auto& [hearing, listening] : {std::pair{1, 3}, {2, 3}, {1, 8}, {1, 16}}) {
        HoursRow row;
        row.band = "all";
        row.hearing = static_cast<std::uint64_t>(hearing);
        row.listening = static_cast<std::uint64_t>(listening);
        row.spots = 1;
        table.rows.push_back(row);
    }
    EXPECT_EQ(HoursTableCsv(table),
              "band,hour,from,to,spots,partners,days,median_db,listening,heard_share\n"
              "all,0,none,,1,0,0,,3,0.333\n"
              "all,0,none,,1,0,0,,3,0.667\n"
              "all,0,none,,1,0,0,,8,0.125\n"
              "all,0,none,,1,0,0,,16,0.063\n");
}

// The hour sums of a real day are the rose's sums of the same spots: two tallies
// read the same input by different code; with coverage, no cell heard more pairs
// than listened, and every printed cell had a listener.
TEST(HoursTable, RealDayAgreesWithTheRose) {
    TARVONEL_REQUIRE_REAL_DATA(day, "rbn-20170717.csv");
    const std::vector<SpotInput> inputs = ExpandSpotInputs({day});
    const test::TempDir empty;  // no tables: every partner without bearing
    RoadSetup setup;
    setup.query = SpotQuery{Side::Heard, {"TX5EG"}, false};
    setup.refGrid = "JN97";
    setup.dataFolder = empty.path();
    SpotTally rose;
    ReadIntoTally<SpotTally>(inputs, setup, rose, [](std::size_t i) { return SpotTally(i); });
    const HoursTally hours = ReadHoursTally(inputs, setup, true);
    const HoursTable table = BuildHoursTable(hours, {30, true, true});
    std::uint64_t spots = 0;
    for (const HoursRow& row : table.rows) {
        spots += row.spots;
        EXPECT_LE(row.hearing, row.listening) << row.band << " " << row.hour;
        EXPECT_GT(row.listening, 0u);
        EXPECT_FALSE(row.from) << "no tables, no bearings";
    }
    EXPECT_EQ(spots, rose.Spots());
    EXPECT_GT(spots, 100u);
    EXPECT_EQ(hours.Days(), 1u);
}

}  // namespace
}  // namespace tarvonel
