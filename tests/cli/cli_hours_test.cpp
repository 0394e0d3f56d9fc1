/*
 * Runs the hours and timeline commands on small made-up days and compares their tables, warnings
 * and pictures with known results. The fixture supplies a folder with two days, and tests that
 * need odd input write a further csv into it before calling Run. Damaged lines are left out with a
 * warning and exit 0, while options that make no sense end with exit 2 and no table. Which picture
 * tests are built depends on TARVONEL_CLI_DRAWS: a build that draws checks sizes, one that does
 * not checks the refusal.
 */
#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "listening_days.h"
#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::ReadFile;
using test::RunProgram;

// hours and timeline on the hand-made days of listening_days.h, whose figures the
// analysis tests work out line by line; here the command line's options must reach
// them.
class CliHoursTest : public ::testing::Test {
protected:
    // The program starts in the folder of the days, so file names are given bare. The grid JJ00 is
    // fixed because the expected sectors depend on the place the bearings are taken from.
    test::ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--grid", "JJ00", "--data", "."});
        return RunProgram(TARVONEL_CLI, std::move(args), days.dir.path());
    }
    test::ListeningDays days;
};

TEST_F(CliHoursTest, HoursWithCoverageByBand) {
    const auto result = Run({"hours", "day16.csv", "day17.csv", "--heard", "QZ7RLM", "--sector", "90", "--by-band",
                             "--coverage", "--jobs", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, test::kListeningCoverageByBand);
    // An empty stderr also shows that no line was damaged and that nothing was missing for the
    // bearings.
    EXPECT_EQ(result.err, "");
}

TEST_F(CliHoursTest, HoursOfASkimmerWithTheDefaultSectors) {
    // CC1C heard K1XYZ (300) on the 16th at 23h and QZ7RLM (150) twice at 0h.
    const auto result = Run({"hours", "day16.csv", "day17.csv", "--beacon", "CC1C"});
    // Without --sector the circle is cut into pieces of 30 degrees that include their lower edge:
    // 150 falls in 150-180 and 300 in 300-330. Hours without a spot get no row.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "band,hour,from,to,spots,partners,days,median_db\n"
              "all,0,150,180,2,1,1,8.5\n"
              "all,23,300,330,1,1,1,7\n");
}

TEST_F(CliHoursTest, TimelineByBandInHalfDays) {
    // The later day is given first here, and two steps of 720 minutes make up a day.
    const auto result = Run({"timeline", "day17.csv", "day16.csv", "--heard", "QZ7RLM", "--step", "720", "--by-band"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, test::kListeningHalfDaysByBand);
}

// One line an hour from 2009-03-01 00:00 on, two bands taking turns, each line
// from a skimmer of its own that heard QZ7RLM: 200,000 sets of one listener
// each, numbered up to 200,000. Sets as wide as the highest listener would need
// 200,000 x 3,125 words (5 GB); the sets' size follows the pairs met.
TEST_F(CliHoursTest, CoverageOfManySkimmersOverManyHoursStaysSmall) {
    constexpr int kLines = 200000;
    // Check: 39 years of 365 days and 10 leap days reach 2009-01-01 at 14245, and 59 more days
    // reach 1 March.
    constexpr int kFirstDay = 14304;  // 2009-03-01, in days since 1970
    std::string day = "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\n";
    // A line is at most 70 characters long, so this reserves enough for the text to grow without
    // being copied.
    day.reserve(std::size_t{kLines} * 80);
    for (int i = 0; i < kLines; ++i) {
        const std::int64_t hours = i / 2;
        const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{kFirstDay + hours / 24}}};
        char line[128];
        std::snprintf(line, sizeof line, "S%d,S,EU,%s,QZ7RLM,QZ,OC,CW,10,%04d-%02u-%02u %02d:00:00,22,CQ\n", i,
                      i % 2 ? "7025.0,40m" : "14025.0,20m", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(hours % 24));
        day += line;
    }
    test::WriteFile(days.dir / "years.csv", day);
    const auto result = Run({"hours", "years.csv", "--heard", "QZ7RLM", "--by-band", "--coverage"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // 100,000 hours are 4,166 days and 16 hours: hours 0 to 15 come 4,167 times.
    std::string expected = "band,hour,from,to,spots,partners,days,median_db,listening,heard_share\n";
    // 40m is expected before 20m although the first line of the input is on 20m, so the order does
    // not follow the input.
    for (const char* band : {"40m", "20m"}) {
        for (int hour = 0; hour < 24; ++hour) {
            // Each hour comes once a day on each band, always with a new skimmer. Spots, partners,
            // days and listeners are therefore the same number, and since each listener heard the
            // call its share is 1.000. The skimmers have no bearing here, so the sector is "none"
            // with an empty end.
            const std::string n = hour < 16 ? "4167" : "4166";
            expected += std::string(band) + "," + std::to_string(hour) + ",none,," + n + "," + n + "," + n + ",10," + n +
                        ",1.000\n";
        }
    }
    EXPECT_EQ(result.out, expected);
}

// A time before the RBN's first day or after tomorrow, and an SNR no skimmer gives,
// make a damaged line: left out with a warning, so the timeline spans the good days.
TEST_F(CliHoursTest, TimelineLeavesOutImpossibleTimesAndSnrs) {
    // Seven lines, two of them good: 11 dB, and 99 dB, which is the highest value allowed.
    // 2009-02-20 23:59:59 is one second too early, and -31 is one below the lowest level.
    test::WriteFile(days.dir / "odd.csv",
                    "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\n"
                    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,10,1970-01-01 00:00:00,22,CQ\n"
                    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,11,2017-07-17 00:10:00,22,CQ\n"
                    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,1e308,2017-07-17 00:20:00,22,CQ\n"
                    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,-31,2017-07-17 00:30:00,22,CQ\n"
                    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,99,2017-07-17 00:40:00,22,CQ\n"
                    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,12,2009-02-20 23:59:59,22,CQ\n"
                    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,13,9999-12-31 23:59:59,22,CQ\n");
    const auto result = Run({"timeline", "odd.csv", "--heard", "QZ7RLM", "--step", "720"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The median of 11 and 99 is 55. The second half of the day has no spot but keeps its row,
    // with the levels left empty.
    EXPECT_EQ(result.out,
              "band,start,spots,partners,median_db,max_db\n"
              "all,2017-07-17 00:00,2,1,55,99\n"
              "all,2017-07-17 12:00,0,0,,\n");
    // The check stops before the end of the allowed span, because that date moves with the day of
    // the run.
    EXPECT_NE(result.err.find("odd.csv\": 5 damaged lines left out: 3 with a time outside 2009-02-21 to "),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(", 2 with an SNR outside -30 to 99 dB\n"), std::string::npos) << result.err;
}

// A band is free text: an input's first 64 are its bands, a line of any other is damaged.
TEST_F(CliHoursTest, BandsPastTheSixtyFourthAreDamagedLines) {
    std::string day = "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\n";
    for (int band = 1; band <= 70; ++band) {
        day += "AA1A,AA,EU,14025.0,b" + std::to_string(band) + ",QZ7RLM,QZ,OC,CW,10,2017-07-17 00:00:00,22,CQ\n";
    }
    // This line comes after the limit was reached, yet it must count as b64. Were case to matter,
    // it would be one more unknown band and a seventh damaged line.
    day += "AA1A,AA,EU,14025.0,B64,QZ7RLM,QZ,OC,CW,10,2017-07-17 01:00:00,22,CQ\n";  // b64 in another case
    test::WriteFile(days.dir / "bands.csv", day);
    const auto result = Run({"timeline", "bands.csv", "--heard", "QZ7RLM", "--step", "1440", "--by-band"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // One header line and one row for each of the 64 bands that were kept.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1 + 64);
    EXPECT_NE(result.out.find("b64,2017-07-17 00:00,2,1,10,10\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("b65,"), std::string::npos);
    // b65 to b70 are the six lines left out.
    EXPECT_NE(result.err.find("bands.csv\": 6 damaged lines left out: 6 with a band after the first 64\n"),
              std::string::npos)
        << result.err;
}

// Steps over the span of the dates, not over the lines: more than a leap year of
// minutes is refused, naming --step.
TEST_F(CliHoursTest, TimelineOfTooManyStepsIsAUsageError) {
    // Two lines are enough, since the steps depend on the span: both end days included, it is
    // 2,755 days, times 1,440 minutes 3,967,200 steps. The limit of 527,040 is 366 x 1,440.
    test::WriteFile(days.dir / "far.csv",
                    "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\n"
                    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,10,2010-01-01 00:00:00,22,CQ\n"
                    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,10,2017-07-17 00:00:00,22,CQ\n");
    const auto result = Run({"timeline", "far.csv", "--heard", "QZ7RLM", "--step", "1"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "The timeline would have 3,967,200 steps of 1 minute over 2,755 days: at most 527,040; give a longer "
              "--step\nRun with --help for more information.\n");
    const auto daily = Run({"timeline", "far.csv", "--heard", "QZ7RLM", "--step", "1440"});
    ASSERT_EQ(daily.exitCode, 0) << daily.err;
    // With a step of a day the same file is accepted, and days without a spot have rows as well.
    EXPECT_EQ(std::count(daily.out.begin(), daily.out.end(), '\n'), 1 + 2755);
}

using test::UsageCase;

// Takes the folder and Run from CliHoursTest. The parameter comes through WithParamInterface
// because that base is already a gtest fixture; TestWithParam would bring in a second one.
class CliHoursUsageTest : public CliHoursTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliHoursUsageTest, ExitTwoWithOneLine) {
    const UsageCase& c = GetParam();
    const auto result = Run(c.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // The whole of stderr is compared, so a wrong command line may give just its one error and the
    // help line.
    EXPECT_EQ(result.err, std::string(c.error) + "\nRun with --help for more information.\n");
}

// The step rows try the values just outside 1 to 1440, and "1h" must get the same message instead
// of a general one about numbers. A sector of 7 fails because 360 / 7 leaves a remainder of 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliHoursUsageTest,
    ::testing::Values(
        UsageCase{"sector_not_dividing_360", {"hours", "day16.csv", "--heard", "QZ7RLM", "--sector", "7"},
                  "Sector size must divide 360 (got 7)"},
        UsageCase{"coverage_on_the_beacon_side", {"hours", "day16.csv", "--beacon", "AA1A", "--coverage"},
                  "--coverage needs --heard CALL: it counts the skimmers that listened for the call"},
        UsageCase{"both_sides", {"hours", "day16.csv", "--beacon", "AA1A", "--heard", "QZ7RLM"},
                  "--beacon excludes --heard"},
        UsageCase{"no_side", {"timeline", "day16.csv"}, "Give exactly one of --beacon CALL and --heard CALL"},
        UsageCase{"step_zero", {"timeline", "day16.csv", "--heard", "QZ7RLM", "--step", "0"},
                  "The step must be 1 to 1440 minutes (got 0)"},
        UsageCase{"step_over_a_day", {"timeline", "day16.csv", "--heard", "QZ7RLM", "--step", "1441"},
                  "The step must be 1 to 1440 minutes (got 1441)"},
        UsageCase{"step_not_a_number", {"timeline", "day16.csv", "--heard", "QZ7RLM", "--step", "1h"},
                  "The step must be 1 to 1440 minutes (got 1h)"}),
    test::RowName);

#if TARVONEL_CLI_DRAWS
// Width and height of a PNG, from its IHDR chunk.
std::pair<int, int> PngSizeOf(const std::string& png) {
    // Reads four bytes with the highest first, as PNG stores its numbers. The casts matter where
    // char is signed: a byte from 0x80 up would otherwise turn negative and spoil the result.
    auto at = [&](std::size_t i) {
        return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16) |
               (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
    };
    // The signature takes 8 bytes, the chunk's length 4 and its type 4, so the width starts at
    // byte 16 and the height at 20. The text must hold at least 24 bytes; an empty file would be
    // read past its end.
    return {static_cast<int>(at(16)), static_cast<int>(at(20))};
}

TEST_F(CliHoursTest, PicturesWithinTheSizeAndTheSameTable) {
    const auto table = Run({"hours", "day16.csv", "day17.csv", "--heard", "QZ7RLM", "--by-band", "--coverage"});
    const auto drawn = Run({"hours", "day16.csv", "day17.csv", "--heard", "QZ7RLM", "--by-band", "--coverage", "--png",
                            "hours.png", "--svg", "hours.svg", "--size", "400"});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    // Drawing must not change what goes to stdout, so the table is compared with that of a run
    // without pictures.
    EXPECT_EQ(drawn.out, table.out);
    const auto [width, height] = PngSizeOf(ReadFile(days.dir / "hours.png"));
    EXPECT_LE(width, 400);
    EXPECT_LE(height, 400);
    // More than 400 x 200 pixels within a limit of 400 a side means that both sides are over 200.
    EXPECT_GT(width * height, 400 * 200) << "two panels side by side fill the width";
    EXPECT_NE(ReadFile(days.dir / "hours.svg").find("<svg"), std::string::npos);

    const auto timeline = Run({"timeline", "day16.csv", "day17.csv", "--heard", "QZ7RLM", "--by-band", "--png",
                               "timeline.png", "--size", "500"});
    ASSERT_EQ(timeline.exitCode, 0) << timeline.err;
    // A timeline uses the full width asked for, and its height here is three fifths of it.
    EXPECT_EQ(PngSizeOf(ReadFile(days.dir / "timeline.png")), std::make_pair(500, 300));
}
// Bands by the dozen: the picture keeps the width asked for and grows in height.
TEST_F(CliHoursTest, ManyBandsKeepTheWidthAskedFor) {
    std::string day = "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\n";
    for (int band = 1; band <= 13; ++band) {
        day += "AA1A,AA,EU,14025.0,b" + std::to_string(band) + ",QZ7RLM,QZ,OC,CW,10,2017-07-17 00:00:00,22,CQ\n";
    }
    test::WriteFile(days.dir / "bands.csv", day);
    // No --size is given, so the width checked below is the program's default of 1000 pixels.
    const auto result = Run({"hours", "bands.csv", "--heard", "QZ7RLM", "--by-band", "--png", "bands.png"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(PngSizeOf(ReadFile(days.dir / "bands.png")).first, 1000);
}
#else
// The command line is valid but cannot be carried out, so the exit code is 1 and no help line
// follows. The table is held back too, not printed without its picture.
TEST_F(CliHoursTest, ABuildWithoutPicturesSaysSo) {
    const auto result = Run({"hours", "day16.csv", "--heard", "QZ7RLM", "--png", "hours.png"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "This build draws no pictures (--png, --svg): it was built without Qt.\n");
    EXPECT_FALSE(std::filesystem::exists(days.dir / "hours.png"));
}
#endif

}  // namespace
}  // namespace tarvonel
