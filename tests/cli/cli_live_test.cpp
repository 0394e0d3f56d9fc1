// tarvonel-cli live and record against the test feed server on 127.0.0.1.
#include <algorithm>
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
                                                ",2017-07-17 13:0" + std::to_string(i) + ":00,23,CW"));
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
                                               ",2017-07-17 13:0" + std::to_string(i) + ":00,23,CW"));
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
