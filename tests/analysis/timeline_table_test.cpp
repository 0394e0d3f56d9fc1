#include "analysis/timeline_table.h"

#include <sstream>

#include <gtest/gtest.h>

#include "analysis/tally_reading.h"
#include "listening_days.h"
#include "test_support.h"

namespace tarvonel {
namespace {

// The spots of QZ7RLM in listening_days.h, by their line numbers:
//   L1  16th 23:59:59 20m 10 AA1A     L4  17th 00:00:00 20m 14 AA1A
//   L6  00:20 20m 20 BB1B             L8  00:40 20m 8 CC1C     L10 00:50 20m 9 CC1C
//   L11 01:05 40m 11 DD1D             L12 01:10 40m 6 ZZ9Z     L14 23:59:59 20m (no SNR) AA1A
// L13's hour 25 is no time: it is in no step.
std::string TimelineOf(const test::ListeningDays& days, int step, bool byBand, unsigned jobs = 1) {
    RoadSetup setup;
    setup.query = SpotQuery{Side::Heard, {"QZ7RLM"}, false};
    setup.refGrid = "JJ00";
    setup.dataFolder = days.dir.path();
    setup.jobs = jobs;
    const TimelineTally tally =
        ReadTimelineTally(ExpandSpotInputs({days.dir / "day16.csv", days.dir / "day17.csv"}), setup, step);
    std::ostringstream csv;
    WriteTimelineCsv(csv, BuildTimelineTable(tally, byBand));
    return csv.str();
}

struct TimelineCase {
    const char* name;
    int step;
    bool byBand;
    const char* csv;
};

class TimelineOfDays : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(TimelineOfDays, GivesTheStepsWorkedByHand) {
    const TimelineCase& c = GetParam();
    const test::ListeningDays days;
    EXPECT_EQ(TimelineOf(days, c.step, c.byBand), c.csv);
    EXPECT_EQ(TimelineOf(days, c.step, c.byBand, 2), c.csv) << "two inputs at once";
}

INSTANTIATE_TEST_SUITE_P(
    TimelineTable, TimelineOfDays,
    ::testing::Values(
        // Whole days from the 16th's midnight: L1 alone in the 16th's second half;
        // the 17th's first half has L4 to L12: 14, 20, 8, 9, 11, 6, median (9 + 11)
        // / 2, five partners; its second half L14 without SNR.
        TimelineCase{"half_days", 720, false,
                     "band,start,spots,partners,median_db,max_db\n"
                     "all,2017-07-16 00:00,0,0,,\n"
                     "all,2017-07-16 12:00,1,1,10,10\n"
                     "all,2017-07-17 00:00,6,5,10,20\n"
                     "all,2017-07-17 12:00,1,1,,\n"},
        TimelineCase{"half_days_by_band", 720, true, test::kListeningHalfDaysByBand},
        // 500 minutes do not divide a day: each day's steps start at its midnight,
        // 00:00, 08:20 and 16:40, the last one 440 minutes long.
        TimelineCase{"steps_restart_at_midnight", 500, false,
                     "band,start,spots,partners,median_db,max_db\n"
                     "all,2017-07-16 00:00,0,0,,\n"
                     "all,2017-07-16 08:20,0,0,,\n"
                     "all,2017-07-16 16:40,1,1,10,10\n"
                     "all,2017-07-17 00:00,6,5,10,20\n"
                     "all,2017-07-17 08:20,0,0,,\n"
                     "all,2017-07-17 16:40,1,1,,\n"},
        TimelineCase{"one_step_a_day", 1440, false,
                     "band,start,spots,partners,median_db,max_db\n"
                     "all,2017-07-16 00:00,1,1,10,10\n"
                     "all,2017-07-17 00:00,7,5,10,20\n"}),  // 14 20 8 9 11 6: L14 has no SNR
    test::RowName);

// Hour steps: 48 of them; the last second of the 16th and the first of the 17th
// fall in two steps.
TEST(TimelineTable, HourStepsAroundMidnight) {
    const test::ListeningDays days;
    const std::string csv = TimelineOf(days, 60, false);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 48);
    EXPECT_NE(csv.find("all,2017-07-16 22:00,0,0,,\n"
                       "all,2017-07-16 23:00,1,1,10,10\n"
                       "all,2017-07-17 00:00,4,3,11.5,20\n"
                       "all,2017-07-17 01:00,2,2,8.5,11\n"
                       "all,2017-07-17 02:00,0,0,,\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("all,2017-07-17 23:00,1,1,,\n"), std::string::npos);
}

TEST(TimelineTable, StepsFrom1To1440Minutes) {
    for (int bad : {0, -5, 1441}) {
        EXPECT_EQ(test::ErrorOf([&] { CheckStepMinutes(bad); }),
                  "The step must be 1 to 1440 minutes (got " + std::to_string(bad) + ")");
    }
    struct Row {
        int step;
        int perDay;
    };
    for (const Row& row : {Row{1, 1440}, Row{7, 206}, Row{60, 24}, Row{500, 3}, Row{1439, 2}, Row{1440, 1}}) {
        EXPECT_EQ(StepsPerDay(row.step), row.perDay) << row.step;
    }
}

TEST(TimelineTable, NoSpotGivesTheHeaderAlone) {
    const test::ListeningDays days;
    RoadSetup setup;
    setup.query = SpotQuery{Side::Heard, {"NOBODY"}, false};
    setup.refGrid = "JJ00";
    setup.dataFolder = days.dir.path();
    std::ostringstream csv;
    WriteTimelineCsv(csv, BuildTimelineTable(ReadTimelineTally(ExpandSpotInputs({days.dir / "day16.csv"}), setup, 60), true));
    EXPECT_EQ(csv.str(), "band,start,spots,partners,median_db,max_db\n");
}

}  // namespace
}  // namespace tarvonel
