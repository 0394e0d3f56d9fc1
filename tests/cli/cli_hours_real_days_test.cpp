#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::RunProgram;

// The seven real RBN days (zips): a call heard on all of them, with the tables built
// from the real cty.dat and nodes list for JN97.
class CliHoursRealDaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        days = test::RealData("rbn-days");
        if (days.empty()) GTEST_SKIP() << "real data rbn-days not found under ../shared/data/real";
        std::filesystem::copy_file(test::RealData("cty.dat"), dir / "cty.dat");
        std::filesystem::copy_file(test::RealData("rbn-nodes-with-header.txt"), dir / "skimmers.txt");
        ASSERT_EQ(Run({"cty", "--data", "."}).exitCode, 0);
        ASSERT_EQ(Run({"skim", "--data", ".", "--grid", "JN97"}).exitCode, 0);
        for (const auto& entry : std::filesystem::directory_iterator(days)) zips.push_back(entry.path().string());
        std::sort(zips.begin(), zips.end());
    }
    test::ProgramResult Run(std::vector<std::string> args) { return RunProgram(TARVONEL_CLI, std::move(args), dir.path()); }
    test::ProgramResult OnTheDays(std::vector<std::string> args) { return OnDays(zips, std::move(args)); }
    test::ProgramResult OnDays(const std::vector<std::string>& some, std::vector<std::string> args) {
        args.insert(args.begin() + 1, some.begin(), some.end());
        args.insert(args.end(), {"--grid", "JN97", "--data", "."});
        return Run(std::move(args));
    }
    test::TempDir dir;
    std::filesystem::path days;
    std::vector<std::string> zips;
};

// The spots of each band with a spot in a table's lines, by its spots column.
std::map<std::string, long> SpotsByBand(const std::string& csv, int spotsColumn) {
    std::map<std::string, long> sums;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        if (const long spots = std::stol(fields[static_cast<std::size_t>(spotsColumn)]); spots > 0) sums[fields[0]] += spots;
    }
    return sums;
}

// Read one day at a time or two at once, the days' tallies merge into the same
// table; hours, timeline and rose count the same spots of each band.
TEST_F(CliHoursRealDaysTest, DaysMergeAlikeAndTheTablesAgree) {
    const auto alone = OnTheDays({"hours", "--heard", "TX5EG", "--by-band", "--coverage", "--jobs", "1"});
    const auto together = OnTheDays({"hours", "--heard", "TX5EG", "--by-band", "--coverage", "--jobs", "2"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_EQ(together.out, alone.out);
    const auto timeline = OnTheDays({"timeline", "--heard", "TX5EG", "--by-band", "--jobs", "2"});
    const auto rose = OnTheDays({"rose", "--heard", "TX5EG", "--by-band", "--jobs", "2"});
    ASSERT_EQ(timeline.exitCode, 0) << timeline.err;
    // Skimmers listened on 13 bands; TX5EG was heard on 7 of them.
    const std::map<std::string, long> bands = SpotsByBand(alone.out, 4);
    EXPECT_EQ(bands.size(), 7u);
    std::set<std::string> listened;
    for (std::size_t at = alone.out.find('\n'); at + 1 < alone.out.size(); at = alone.out.find('\n', at + 1)) {
        listened.insert(alone.out.substr(at + 1, alone.out.find(',', at) - at - 1));
    }
    EXPECT_EQ(listened.size(), 13u);
    EXPECT_EQ(SpotsByBand(timeline.out, 2), bands);
    if (rose.exitCode == 0) {  // no rose without pictures
        EXPECT_EQ(SpotsByBand(rose.out, 3), bands);
    }
    // 7,033 lines of the seven days have TX5EG in field 6 (grep -c ',TX5EG,' over the
    // unzipped days: none of them in another field).
    long total = 0;
    for (const auto& [band, spots] : bands) total += spots;
    EXPECT_EQ(total, 7033);
}

// The line of a table whose first fields are `head` ("all,21,270,300,"), or empty.
std::string RowOf(const std::string& csv, const std::string& head) {
    const std::size_t at = csv.find('\n' + head);
    return at == std::string::npos ? std::string() : csv.substr(at + 1, csv.find('\n', at + 1) - at - 1);
}

// HG17WP was on the air on the 16th and 17th only: the five days before add
// skimmers that listened while it was not there, which must not lower its share
// (counting them, 0.229 at 21h from 270-300 against 0.811 over its two days).
TEST_F(CliHoursRealDaysTest, CoverageOverAWeekIsCoverageOverTheDaysOnTheAir) {
    const std::vector<std::string> itsDays{(days / "20170716.zip").string(), (days / "20170717.zip").string()};
    const auto week = OnTheDays({"hours", "--heard", "HG17WP", "--coverage", "--jobs", "2"});
    const auto two = OnDays(itsDays, {"hours", "--heard", "HG17WP", "--coverage", "--jobs", "2"});
    ASSERT_EQ(week.exitCode, 0) << week.err;
    ASSERT_EQ(two.exitCode, 0) << two.err;
    const std::string row = RowOf(two.out, "all,21,270,300,");
    ASSERT_FALSE(row.empty()) << two.out;
    EXPECT_EQ(row.substr(row.rfind(',') + 1), "0.811");
    EXPECT_EQ(RowOf(week.out, "all,21,270,300,"), row);
    EXPECT_EQ(week.out, two.out);
}

}  // namespace
}  // namespace tarvonel
