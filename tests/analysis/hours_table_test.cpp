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

// The span and the days of the title: L1 to L14, two dates; with coverage every
// listened line counts (L2, L3 are inside the span anyway).
TEST(HoursTable, SpanAndDaysOfTheSpots) {
    const test::ListeningDays days;
    const HoursTally tally = ReadDays(days, Side::Heard, "QZ7RLM", true);
    EXPECT_EQ(tally.Days(), 2u);
    EXPECT_EQ(tally.Spots(), 8u);  // L1, L4, L6, L8, L10, L11, L12, L14
    // 2017-07-16 00:00:00 UTC is day 17363 after 1970, 1500163200 s (1500000000
    // is 2017-07-14 02:40:00). L3 at 23:10:00 is 83400 s later; L14 is the 17th's
    // last second, 86400 + 86399 s after the 16th began.
    EXPECT_EQ(tally.FirstTime(), std::optional<std::int64_t>(1500246600));
    EXPECT_EQ(tally.LastTime(), std::optional<std::int64_t>(1500335999));
}

// A skimmer met with two bearings in one sector (two prefixes, two skim answers)
// is one listener there; fed by hand, as the road would hand its lines.
TEST(HoursTable, ASkimmerIsOnePairPerDateWhateverItsBearings) {
    HoursTally tally(0, true);
    const PartnerFix near{PartnerFix::Source::Skim, "010", LatLon{}};
    const PartnerFix nearer{PartnerFix::Source::Skim, "020", LatLon{}, 1};  // another answer: another id
    const std::int64_t noon = 1500292800;  // 2017-07-17 12:00:00: 1500163200 + 86400 + 43200
    tally.Listen(ListeningLine{"AB1C", "20m", noon, near});
    tally.Listen(ListeningLine{"AB1C", "20m", noon + 60, nearer});
    tally.Listen(ListeningLine{"AB1C", "20m", noon + 120, near});
    const HoursTable table = BuildHoursTable(tally, {30, false, true});
    EXPECT_EQ(HoursTableCsv(table),
              "band,hour,from,to,spots,partners,days,median_db,listening,heard_share\n"
              "all,12,0,30,0,0,0,,1,0.000\n");
    EXPECT_EQ(HoursTableCsv(BuildHoursTable(tally, {10, false, true})),
              "band,hour,from,to,spots,partners,days,median_db,listening,heard_share\n"
              "all,12,10,20,0,0,0,,1,0.000\n"
              "all,12,20,30,0,0,0,,1,0.000\n");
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
