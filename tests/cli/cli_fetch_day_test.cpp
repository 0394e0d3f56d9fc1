// tarvonel-cli fetch day, run as a program against a local HTTPS archive.
#include <chrono>
#include <cstdio>
#include <map>

#include <gtest/gtest.h>

#include "https_test_server.h"
#include "run_program.h"
#include "test_pki.h"
#include "test_support.h"
#include "zip_maker.h"

namespace tarvonel {
namespace {

using test::ReadFile;
using test::RunProgram;
using test::TempDir;
using test::WriteFile;

// A day's zip as the RBN makes it: one csv of spots named after the day.
std::string DayZip(const std::string& day, const std::string& spots) {
    // The header constant ends in CR LF, so the spots passed in must end their lines the same way.
    // DayZip("20170717", ...) gives a zip with the single member 20170717.csv.
    return test::ZipBytes({test::ZipMember{day + ".csv", test::kSpotHeaderCrLf + spots}});
}

// Made once, on first use (not while the program starts).
const std::string& Zip17() {
    // A local static is built by the first caller and lives until the program ends, so the
    // reference handed out stays valid for the server and for later comparisons.
    static const std::string zip =
        DayZip("20170717", "DK8NE,DL,EU,14025.0,20m,HA6PX,HA,EU,CW,12,2017-07-17 00:00:01,22,CQ\r\n");
    return zip;
}
const std::string& Zip20() {
    // Another day and band than Zip17, so a test that compares bytes can tell which of the two was
    // saved.
    static const std::string zip =
        DayZip("20170720", "DK8NE,DL,EU,7025.0,40m,HA6PX,HA,EU,CW,9,2017-07-20 00:00:01,22,CQ\r\n");
    return zip;
}

// One refused command line. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. The err text is the whole of stderr before the help
// line and carries its own newline.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    const char* err;
};

class FetchDayRefused : public ::testing::TestWithParam<RefusedCase> {};

// Each is a wrong command line, refused with exit 2 before any request: the URL
// names a port where nothing listens, so a request would show as a failed
// download on stdout.
TEST_P(FetchDayRefused, WithAClearErrorAndNoRequest) {
    TempDir dir;
    std::vector<std::string> args{"fetch", "day"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    // A row may bring its own URL, but only as a single last argument "--url=...": rfind at
    // position 0 is a prefix test on that argument. Written as two arguments, the last would be
    // the URL itself and a second --url would be added. The empty check comes first because back()
    // on an empty vector is undefined.
    if (GetParam().args.empty() || GetParam().args.back().rfind("--url", 0) != 0) {
        args.insert(args.end(), {"--url", "https://127.0.0.1:1/{date}.zip"});
    }
    const auto result = RunProgram(TARVONEL_CLI, args, dir.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // Here stderr is compared as a whole, so an extra warning would fail the test too.
    EXPECT_EQ(result.err, std::string(GetParam().err) + "Run with --help for more information.\n");
    // No --data is passed, so this looks at the working directory, where a stray file would land.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The rows sit at the edges of what is accepted: 2009-02-20 is one day before the archive starts,
// and 2017-7-17 lacks the zero of a two-digit month. In range_past_today the message must name the
// last day of the range, not the first.
INSTANTIATE_TEST_SUITE_P(
    CliFetchDay, FetchDayRefused,
    ::testing::Values(
        RefusedCase{
            "far_future",
            {"20990101"},
            "The RBN has no archive for 2099-01-01 yet: it publishes a day only after the day has ended (UTC)\n"},
        RefusedCase{"before_the_archive",
                    {"2009-02-20"},
                    "The RBN has no archive for 2009-02-20: its archive starts on 2009-02-21\n"},
        RefusedCase{"malformed", {"2017-7-17"}, "'2017-7-17' is not a date: write YYYYMMDD or YYYY-MM-DD\n"},
        RefusedCase{
            "range_past_today",
            {"20261201..20990101"},
            "The RBN has no archive for 2099-01-01 yet: it publishes a day only after the day has ended (UTC)\n"},
        RefusedCase{"backwards_range", {"20170720..20170710"}, "The range 20170720..20170710 ends before it starts\n"},
        RefusedCase{"url_without_date",
                    {"20170717", "--url=https://127.0.0.1:1/day.zip"},
                    "The URL https://127.0.0.1:1/day.zip has no {date} for the day to fetch\n"}),
    [](const auto& info) { return std::string(info.param.name); });

using test::UsageCase;

// Runs the rows whose message may be given only by its beginning, and passes --data as well as
// --url in each run.
class FetchDayUsage : public ::testing::TestWithParam<UsageCase> {};

// A wrong command line exits with 2 before any request or file: nothing listens
// on the port of the URL, so a request would show as a failed download.
TEST_P(FetchDayUsage, IsRefusedBeforeAnyRequest) {
    TempDir dir;
    std::vector<std::string> args{"fetch", "day"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    // These follow the row's own arguments, so in the empty_url and empty_data_folder rows the
    // option stands twice. The empty value must be refused even though a good one comes after it.
    args.insert(args.end(), {"--data", dir.path().string(), "--url", "https://127.0.0.1:1/{date}.zip"});
    const auto result = RunProgram(TARVONEL_CLI, args, dir.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // Only the start is compared, because the rows for empty values give just the first words of
    // the message. On failure the full text is printed.
    EXPECT_EQ(result.err.rfind(GetParam().error, 0), 0u) << result.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// 2012 is a leap year, so 1 January 2012 to 1 January 2013 is 366 + 1 = 367 days, the first length
// over the limit. The long range is 13 years with three leap days (4748) plus 254 days of 2023,
// which makes 5002: both ends count.
INSTANTIATE_TEST_SUITE_P(
    CliFetchDay, FetchDayUsage,
    ::testing::Values(
        UsageCase{"range_of_367_days",
                  {"20120101..20130101"},
                  "The range 20120101..20130101 holds 367 days: add --yes to fetch more than 366 days at once\n"},
        UsageCase{"range_of_5002_days",
                  {"2010-01-01..2023-09-11"},
                  "The range 2010-01-01..2023-09-11 holds 5002 days: add --yes to fetch more than 366 days at once\n"},
        UsageCase{"empty_date", {""}, "DATE: an empty value"},
        UsageCase{"empty_url", {"20170717", "--url", ""}, "--url: an empty value"},
        UsageCase{"empty_cacert", {"20170717", "--cacert", ""}, "--cacert: an empty value"},
        UsageCase{"empty_data_folder", {"20170717", "--data", ""}, "--data: an empty value"}),
    test::RowName);

// A range that must be accepted. The summary is the last line of stdout, without its newline.
struct LongRangeCase {
    const char* name;
    std::vector<std::string> args;
    const char* summary;
};

class FetchDayLongRange : public ::testing::TestWithParam<LongRangeCase> {};

// A year, a leap year too, needs no --yes; more does. Every day fails here at once
// (nothing listens), which the summary counts.
TEST_P(FetchDayLongRange, RunsWithinAYearOrWithYes) {
    TempDir dir;
    std::vector<std::string> args{"fetch", "day"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    args.insert(args.end(), {"--data", dir.path().string(), "--url", "https://127.0.0.1:1/{date}.zip"});
    const auto result = RunProgram(TARVONEL_CLI, args, dir.path());
    // Exit 1 means that days failed; 2 would mean that the range itself was refused.
    EXPECT_EQ(result.exitCode, 1);
    const std::string summary = std::string(GetParam().summary) + "\n";
    // Without this stop, a shorter output would make the unsigned subtraction below wrap round,
    // and substr would throw instead of reporting a failed check.
    ASSERT_GE(result.out.size(), summary.size());
    EXPECT_EQ(result.out.substr(result.out.size() - summary.size()), summary);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The two rows stand on either side of the limit: 366 days pass as they are, 367 need --yes. In
// both, the failed count must equal the number of days, which shows that the run goes on after a
// failure.
INSTANTIATE_TEST_SUITE_P(
    CliFetchDay, FetchDayLongRange,
    ::testing::Values(LongRangeCase{"leap_year", {"20120101..20121231"},
                                    "366 days: 0 fetched, 0 already there, 366 failed"},
                      LongRangeCase{"more_with_yes", {"20120101..20130101", "--yes"},
                                    "367 days: 0 fetched, 0 already there, 367 failed"}),
    test::RowName);

// Gives each test its own HTTPS server and empty data folder, so request counts start from zero
// and no day is left from another test.
class CliFetchDay : public ::testing::Test {
protected:
    // The paths decide what each day meets: 17 and 20 July are good zips, 18 July is a web page
    // instead of a zip, and 19 July has no entry. Under /half/ lies the first half of a good zip;
    // a zip keeps its closing directory at the end, so the cut removes it.
    CliFetchDay()
        : server_(test::SharedTestPki().localhost, test::ServerTls::UpTo13,
                  {{"/rbn_history/20170717.zip", Zip17()},
                   {"/rbn_history/20170718.zip", "<html>busy</html>"},
                   {"/rbn_history/20170720.zip", Zip20()},
                   {"/half/20170717.zip", Zip17().substr(0, Zip17().size() / 2)}}) {}

    // Runs "fetch day" with the given arguments against the test server. The archive path must end
    // with a slash, because "{date}.zip" is put straight after it; the program fills in the date.
    test::ProgramResult Fetch(std::vector<std::string> args, const std::string& archive = "/rbn_history/") {
        args.insert(args.begin(), {"fetch", "day"});
        // The server's certificate comes from the test's own authority, so the program has to be
        // given that CA file.
        args.insert(args.end(), {"--data", dir_.path().string(), "--url", server_.Url(archive + "{date}.zip"),
                                 "--cacert", test::SharedTestPki().caFile.string()});
        return RunProgram(TARVONEL_CLI, args, dir_.path());
    }

    test::TestServer server_;
    TempDir dir_;
};

// Three runs share one folder: the first saves the day, the second finds it, and the third fetches
// it again with --force. The date is written with dashes once and without later, and both must
// mean the same file.
TEST_F(CliFetchDay, SavesTheDayInTheDataFolder) {
    const auto result = Fetch({"2017-07-17"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "Starting 20170717.zip download\nDone..\n");
    EXPECT_EQ(result.err, "") << "no progress bar where stderr is no terminal";
    // Comparing inside EXPECT_TRUE keeps the zip's bytes out of the failure message.
    EXPECT_TRUE(ReadFile(dir_ / "20170717.zip") == Zip17());

    const auto again = Fetch({"20170717"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "20170717.zip is already there: not fetched again\n");
    // Still one request: the second run was answered from the folder alone.
    EXPECT_EQ(server_.Requests(), 1);

    const auto forced = Fetch({"20170717", "--force"});
    EXPECT_EQ(forced.out, "Starting 20170717.zip download\nDone..\n");
    EXPECT_EQ(server_.Requests(), 2);
}

// Days that fail in two different ways lie between two good ones, so the last day is saved only if
// the run carries on. A failed day has a Starting line but no Done line, and one failure is enough
// for exit 1.
TEST_F(CliFetchDay, ARangeGoesOnAndExitsOneWhenADayFailed) {
    const auto result = Fetch({"20170717..20170720"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out,
              "Starting 20170717.zip download\nDone..\n"
              "Starting 20170718.zip download\n"
              "Starting 20170719.zip download\n"
              "Starting 20170720.zip download\nDone..\n"
              "4 days: 2 fetched, 0 already there, 2 failed\n");
    // The reasons go to stderr in the order of the days, apart from the progress on stdout.
    EXPECT_EQ(result.err,
              "Download failed: the server sent no zip file.\n"
              "Download failed: the RBN has no archive for 2017-07-19.\n");
    EXPECT_TRUE(ReadFile(dir_ / "20170720.zip") == Zip20());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "20170718.zip"));
}

// Half a zip answered with 200 is no day: the good one stays.
TEST_F(CliFetchDay, AForcedFetchOfHalfAZipKeepsTheDay) {
    // The rest of the test needs a good day in the folder, so it stops here if the first fetch
    // fails.
    ASSERT_EQ(Fetch({"20170717"}).exitCode, 0);
    const auto forced = Fetch({"20170717", "--force"}, "/half/");
    EXPECT_EQ(forced.exitCode, 1);
    EXPECT_EQ(forced.out, "Starting 20170717.zip download\n");
    EXPECT_EQ(forced.err, "Download failed: the server sent no whole zip: its end is missing.\n");
    EXPECT_TRUE(ReadFile(dir_ / "20170717.zip") == Zip17());
    // Listing the folder also catches a partial file left under another name.
    EXPECT_EQ(test::FileNamesIn(dir_.path()), std::vector<std::string>{"20170717.zip"});
}

// The server holds no zip for yesterday, so the fetch must fail; the name in the Starting line is
// what proves which day was chosen.
TEST_F(CliFetchDay, WithoutADateFetchesYesterday) {
    // The system clock is the independent source of "yesterday" here.
    using namespace std::chrono;
    // system_clock counts in UTC, so rounding down to days gives today's UTC date whatever the
    // local time zone.
    const year_month_day yesterday{floor<days>(system_clock::now()) - days{1}};
    // Eight digits and the closing zero fit. The padding keeps the length fixed: 5 July 2017
    // becomes 20170705.
    char name[16];
    std::snprintf(name, sizeof name, "%04d%02u%02u", static_cast<int>(yesterday.year()),
                  static_cast<unsigned>(yesterday.month()), static_cast<unsigned>(yesterday.day()));
    const auto result = Fetch({});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Starting " + std::string(name) + ".zip download\n");
    EXPECT_EQ(result.err.rfind("Download failed: the RBN has no archive for ", 0), 0u) << result.err;
}

// A folder of the day's name is not the day: an error, and it stays as it is.
TEST_F(CliFetchDay, AFolderNamedLikeTheDayIsAnError) {
    std::filesystem::create_directory(dir_ / "20170717.zip");
    const auto result = Fetch({"20170717"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "Starting 20170717.zip download\n");
    EXPECT_EQ(result.err, "Download failed: cannot write " + (dir_ / "20170717.zip").string() +
                              ": it is a folder, not a file.\n");
    // The folder is noticed before the server is asked, although the Starting line is already out.
    EXPECT_EQ(server_.Requests(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "20170717.zip"));
}

}  // namespace
}  // namespace tarvonel
