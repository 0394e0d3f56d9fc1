// tarvonel-cli live and record against the test feed server on 127.0.0.1.
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feed_server.h"
#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::FeedServer;
using test::FeedVisit;
using test::RunProgram;

std::vector<std::string> SpotFeed() {
    std::vector<std::string> lines;
    for (int i = 0; i < 6; ++i) {
        const std::string heard = i % 2 == 0 ? "DL1ABC" : "DL2XYZ";
        lines.push_back(test::FeedLineOfArchive("W3OA,K,NA,3530,80m," + heard + ",DL,EU,CQ," + std::to_string(10 + i) +
                                                "," + test::ArchiveTimeNearNow(i - 6) + ",23,CW"));
    }
    return lines;
}

FeedVisit Staying() {
    FeedVisit visit;
    visit.end = FeedVisit::End::Stall;
    return visit;
}

std::vector<std::string> Connection(const FeedServer& server) {
    return {"--login", "N0CALL", "--host", "127.0.0.1", "--port", std::to_string(server.Port())};
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> LinesOfText(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(CliLive, WithoutATerminalPrintsOneConvertedLinePerKeptSpot) {
    FeedServer server(SpotFeed(), {Staying()});
    test::TempDir dir;
    const test::ProgramResult run = RunProgram(
        TARVONEL_CLI, Joined({"live", "--heard", "DL1ABC", "--for", "2", "--every", "1", "--data", dir.path().string()}, Connection(server)),
        dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = LinesOfText(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    for (const std::string& line : lines) EXPECT_TRUE(line.starts_with("W3OA,,,3530,80m,DL1ABC,,,CQ,")) << line;
    // The last summary goes to stderr, after the lines.
    EXPECT_NE(run.err.find("DL1ABC heard from"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("80m         3        1      12.0"), std::string::npos) << run.err;
}

// The last summary comes right after the last refresh: it shows the rate measured
// then, not one over the moment between the two.
TEST(CliLive, TheLastSummaryShowsTheFeedsRate) {
    const std::vector<std::string> spots = SpotFeed();
    std::vector<std::string> feed;
    for (int i = 0; i < 100; ++i) feed.insert(feed.end(), spots.begin(), spots.end());
    FeedServer server(feed, {Staying()}, 20);
    test::TempDir dir;
    const test::ProgramResult run = RunProgram(
        TARVONEL_CLI, Joined({"live", "--heard", "DL1ABC", "--for", "3", "--every", "1", "--data", dir.path().string()}, Connection(server)),
        dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::size_t at = run.err.find(" spots a minute");
    ASSERT_NE(at, std::string::npos) << run.err;
    const std::size_t start = run.err.rfind(' ', at - 1) + 1;
    EXPECT_GT(std::stoi(run.err.substr(start, at - start)), 0) << run.err;
}

TEST(CliLive, ComparesTwoCalls) {
    FeedServer server(SpotFeed(), {Staying()});
    test::TempDir dir;
    const test::ProgramResult run = RunProgram(
        TARVONEL_CLI,
        Joined({"live", "--heard", "DL1ABC", "DL2XYZ", "--for", "1", "--data", dir.path().string()}, Connection(server)),
        dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LinesOfText(run.out).size(), 6u) << run.out;
    EXPECT_NE(run.err.find("# "), std::string::npos) << run.err;  // the verdict line
}

TEST(CliLive, RecordsEveryLineOfTheFeed) {
    FeedServer server(SpotFeed(), {Staying()});
    test::TempDir dir;
    const test::ProgramResult run =
        RunProgram(TARVONEL_CLI, Joined({"record", (dir / "rec").string(), "--for", "2"}, Connection(server)), dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Recorded 6 spots"), std::string::npos) << run.out;
    std::vector<std::string> names = test::FileNamesIn(dir / "rec");
    ASSERT_EQ(names.size(), 2u);  // the day and its marker
    const std::vector<std::string> lines = test::LinesOf(dir / "rec" / names[0]);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode");
}

TEST(CliLive, FailuresOfTheFirstConnectionAreOneLineWithExit1) {
#ifdef _WIN32
    GTEST_SKIP() << "under wine the server's close after the login is not seen as a refusal (left open)";
#endif
    FeedVisit refuse;
    refuse.refuseLogin = true;
    FeedServer server(SpotFeed(), {refuse});
    test::TempDir dir;
    const test::ProgramResult refused =
        RunProgram(TARVONEL_CLI, Joined({"live", "--heard", "DL1ABC", "--for", "20"}, Connection(server)), dir.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("login refused"), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;

    unsigned short port = 0;
    {
        FeedServer closed({}, {Staying()});
        port = closed.Port();
    }
    const test::ProgramResult noServer = RunProgram(
        TARVONEL_CLI, {"record", (dir / "rec").string(), "--login", "N0CALL", "--host", "127.0.0.1", "--port", std::to_string(port)},
        dir.path());
    EXPECT_EQ(noServer.exitCode, 1);
    EXPECT_NE(noServer.err.find("cannot connect to 127.0.0.1"), std::string::npos) << noServer.err;
}
// DL1ABC on 80m and 40m in turn: --band 40m leaves the window and the lines printed
// its three 40m spots, and the recording all six of the feed.
TEST(CliLive, FiltersChooseTheSpotsBeforeTheWindowAndTheRecordingTakesThemAll) {
    std::vector<std::string> feed;
    for (int i = 0; i < 6; ++i) {
        const std::string band = i % 2 == 0 ? "3530,80m" : "7030,40m";
        feed.push_back(test::FeedLineOfArchive("W3OA,K,NA," + band + ",DL1ABC,DL,EU,CQ," + std::to_string(10 + i) +
                                               "," + test::ArchiveTimeNearNow(i - 6) + ",23,CW"));
    }
    FeedServer server(feed, {Staying()});
    test::TempDir dir;
    const test::ProgramResult run = RunProgram(
        TARVONEL_CLI,
        Joined({"live", "--heard", "DL1ABC", "--band", "40", "--for", "2", "--every", "1", "--record", (dir / "rec").string(),
                "--data", dir.path().string()},
               Connection(server)),
        dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = LinesOfText(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    for (const std::string& line : lines) EXPECT_TRUE(line.starts_with("W3OA,,,7030,40m,DL1ABC,")) << line;
    EXPECT_NE(run.err.find("\n# 40m\n"), std::string::npos) << run.err;  // the summary names the filter
    EXPECT_EQ(run.err.find("80m "), std::string::npos) << run.err;
    std::vector<std::string> names = test::FileNamesIn(dir / "rec");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(test::LinesOf(dir / "rec" / names[0]).size(), 7u);  // the header and every spot
}

// A host not found is one line and exit 1. The name is one no resolver can send: a
// label of 64 characters does not fit a DNS query (at most 63, RFC 1035 2.3.4), so
// glibc's resolver looks in /etc/hosts and fails without opening a socket (seen with
// strace), and no query leaves the machine. Not shown for Windows' own resolver.
TEST(CliLive, AHostNotFoundIsOneLineWithExit1) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows' resolver is not shown to send no query for this name";
#endif
    const std::string host = std::string(64, 'a') + ".invalid";
    test::TempDir dir;
    const test::ProgramResult run = RunProgram(
        TARVONEL_CLI, {"live", "--heard", "DL1ABC", "--login", "N0CALL", "--host", host, "--for", "20"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot find the host " + host), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// A feed line of `skimmer` hearing DL1ABC on `kHz`, stamped `minutesFromNow` minutes
// from the wall clock's minute.
std::string HeardLine(const std::string& skimmer, const std::string& kHz, long minutesFromNow) {
    return test::FeedLineOfArchive(skimmer + ",K,NA," + kHz + ",,DL1ABC,DL,EU,CQ,12," +
                                   test::ArchiveTimeNearNow(minutesFromNow) + ",23,CW");
}

const std::vector<std::string> kSkimmers = {"W3OA", "K1TTT", "N4ZR", "VE3EID", "DL8LAS"};

// The summary `live --heard DL1ABC` prints last, after a run of 2 s against `server`.
std::string LastSummary(const FeedServer& server, const test::TempDir& dir) {
    const test::ProgramResult run = RunProgram(
        TARVONEL_CLI, Joined({"live", "--heard", "DL1ABC", "--for", "2", "--data", dir.path().string()}, Connection(server)),
        dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.err;
}

// One skimmer whose clock runs three hours ahead: its spot neither empties the
// window nor keeps out the spots after it.
TEST(CliLive, ASpotStampedHoursAheadLeavesTheWindowWhole) {
    std::vector<std::string> lines;
    for (long i = 0; i < 5; ++i) lines.push_back(HeardLine(kSkimmers[i], "3530", i - 10));
    lines.push_back(HeardLine("JA1XYZ", "3530", 3 * 60));
    for (long i = 0; i < 5; ++i) lines.push_back(HeardLine(kSkimmers[i], "3530", i - 5));
    FeedServer server(lines, {Staying()});
    test::TempDir dir;
    const std::string summary = LastSummary(server, dir);
    // All 11 in the window (the one from ahead taken at the feed's time), from 6 skimmers.
    EXPECT_NE(summary.find("80m        11        6"), std::string::npos) << summary;
}

// A day replayed at speed, dated by the day nearest to the wall clock, turns back a
// day where its stamps pass twelve hours from now: the window follows the feed back
// rather than waiting a day for it.
TEST(CliLive, FollowsAReplayedDayThatTurnsBackADay) {
    std::vector<std::string> lines;
    for (long i = 0; i < 5; ++i) lines.push_back(HeardLine(kSkimmers[i], "3530", 11 * 60 + 50 + i));
    for (long round = 0; round < 2; ++round)
        for (long i = 0; i < 5; ++i) lines.push_back(HeardLine(kSkimmers[i], "7030", 12 * 60 + 5 + 5 * round + i));
    FeedServer server(lines, {Staying()});
    test::TempDir dir;
    const std::string summary = LastSummary(server, dir);
    // The spots after the turn (on 40m) fill the window; those before it (80m), now a
    // day ahead of the feed, have left it.
    EXPECT_NE(summary.find("\n40m "), std::string::npos) << summary;
    EXPECT_EQ(summary.find("\n80m "), std::string::npos) << summary;
}

class CliLiveUsageTest : public ::testing::TestWithParam<test::UsageCase> {};

TEST_P(CliLiveUsageTest, IsRefusedWithExit2) {
    test::TempDir dir;
    const test::ProgramResult run = RunProgram(TARVONEL_CLI, GetParam().args, dir.path());
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(GetParam().error), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Usage, CliLiveUsageTest,
    ::testing::Values(
        test::UsageCase{"no_login", {"live", "--heard", "DL1ABC", "--host", "127.0.0.1"}, "--login"},
        test::UsageCase{"no_side", {"live", "--login", "N0CALL", "--host", "127.0.0.1"}, "Give one of"},
        test::UsageCase{"both_sides", {"live", "--heard", "A", "--beacon", "B", "--login", "N0CALL"}, "Give one of"},
        test::UsageCase{"same_two_calls", {"live", "--heard", "A", "A", "--login", "N0CALL"}, "different"},
        test::UsageCase{"bad_port", {"live", "--heard", "A", "--login", "N0CALL", "--port", "70x"}, "--port"},
        test::UsageCase{"bad_minutes", {"live", "--heard", "A", "--login", "N0CALL", "--minutes", "0"}, "--minutes"},
        test::UsageCase{"record_without_login", {"record", "somewhere"}, "--login"},
        test::UsageCase{"band_naming_nothing", {"live", "--heard", "A", "--login", "N0CALL", "--band", "21m"},
                        "--band: \"21m\" names nothing; accepted: 2200m"},
        test::UsageCase{"skimmer_on_the_beacon_side", {"live", "--beacon", "A", "--login", "N0CALL", "--skimmer", "B"},
                        "use --partner"}),
    test::RowName);

}  // namespace
}  // namespace tarvonel
