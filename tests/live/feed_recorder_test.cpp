/*
 * Runs a recorder on a temporary folder and compares the day files it leaves, line by line, with
 * the lines it was given. One test feeds it through a live source and a test server, one puts a
 * foreign file in its way, and one, where fork exists, kills a process in mid-write and lets a
 * second recorder carry on. A written line goes to the file of the day it names, after a header
 * that opens each file.
 */
#include "live/feed_recorder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "common/app_error.h"
#include "feed_server.h"
#include "live/feed_line.h"
#include "live/feed_source.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::TempDir;

std::vector<std::string> WithHeader(std::vector<std::string> lines) {
    lines.insert(lines.begin(), std::string(kArchiveHeader));
    return lines;
}

TEST(FeedRecorder, FeedReadsBackEqualAcrossMidnight) {
    // Four spots around midnight, read while the clock says 23:59:30.
    const std::vector<std::string> archive = {
        "W3OA,W,NA,3530,80m,DL1ABC,DL,EU,CQ,10,2017-07-17 23:58:00,23,CW",
        "W3OA,W,NA,7030,40m,DL2ABC,DL,EU,CQ,11,2017-07-17 23:59:00,23,CW",
        "W3OA,W,NA,7030,40m,DL3ABC,DL,EU,DX,12,2017-07-18 00:00:00,23,CW",
        "W3OA,W,NA,14030,20m,DL4ABC,DL,EU,CQ,13,2017-07-18 00:01:00,23,CW"};
    std::vector<std::string> feedLines;
    for (const std::string& line : archive) feedLines.push_back(test::FeedLineOfArchive(line));
    test::FeedVisit visit;
    visit.end = test::FeedVisit::End::Stall;
    test::FeedServer server(feedLines, {visit});
    LineList countries(LineList::Order::Sorted);
    countries.Add("W,United States,NA {37.53^91.67}");
    countries.Add("DL,Fed. Rep. of Germany,EU {51.00^-10.00}");
    FeedSettings settings;
    settings.host = "127.0.0.1";
    settings.ports = {server.Port()};
    settings.login = "N0CALL";
    // The server's lines are dated from this clock: 00:00 lies 30 seconds ahead of it and 23:58 a
    // minute and a half behind, so the four spots fall on two days.
    FeedSource feed(settings, countries, [] { return std::int64_t{1500335970}; });  // 2017-07-17 23:59:30
    TempDir dir;
    FeedRecorder recorder(dir.path());
    // Set before Start, so the recorder is in place when the first line comes.
    feed.SetLineObserver([&](std::string_view line) { recorder.Write(line); });
    feed.Start();
    std::string_view line;
    for (std::size_t n = 0; n <= archive.size(); ++n) ASSERT_TRUE(feed.Next(line));
    feed.Stop();
    EXPECT_EQ(test::LinesOf(dir / "20170717.csv"), WithHeader({archive[0], archive[1]}));
    EXPECT_EQ(test::LinesOf(dir / "20170718.csv"), WithHeader({archive[2], archive[3]}));
    EXPECT_EQ(test::FileNamesIn(dir.path()), (std::vector<std::string>{"20170717.csv", "20170717.csv.recorder",
                                                                      "20170718.csv", "20170718.csv.recorder"}));
}

TEST(FeedRecorder, RefusesAnArchiveDayItDidNotWrite) {
    TempDir dir;
    const std::string archiveDay = test::kSpotHeaderLf + "W3OA,K,NA,3530,80m,N4ZO,K,NA,CQ,33,2017-07-17 00:00:03,23,CW\n";
    test::WriteFile(dir / "20170717.csv", archiveDay);
    FeedRecorder recorder(dir.path());
    // The recorder is made outside ErrorOf, so the refusal has to come from Write, where a line
    // first names the day.
    const std::string error =
        test::ErrorOf([&] { recorder.Write("W3OA,W,NA,3530,80m,DL1ABC,DL,EU,CQ,10,2017-07-17 23:58:00,23,CW"); });
    EXPECT_NE(error.find("not written by the recorder"), std::string::npos) << error;
    EXPECT_EQ(test::ReadFile(dir / "20170717.csv"), archiveDay);
}

#ifndef _WIN32
// The number in the call makes each line differ, so one lost, doubled or out of order shows; -1
// gives DL-1ABC, which the counting from 0 never writes.
std::string LineNumber(int n) {
    return "W3OA,W,NA,3530,80m,DL" + std::to_string(n) + "ABC,DL,EU,CQ,10,2017-07-17 12:00:00,23,CW";
}

TEST(FeedRecorder, AfterAKillInMidWriteTheFileReadsWhole) {
    TempDir dir;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        FeedRecorder recorder(dir.path());
        for (int n = 0;; ++n) recorder.Write(LineNumber(n));
    }
    // Killed once it has written some lines, wherever it stands in the next one.
    while (!std::filesystem::exists(dir / "20170717.csv") || std::filesystem::file_size(dir / "20170717.csv") < 200000)
        usleep(1000);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so that it no longer writes to the file when that is opened
    // below.
    waitpid(child, &status, 0);
    // The kill may have landed between two lines: a half line stands for one it cut.
    std::FILE* file = std::fopen((dir / "20170717.csv").string().c_str(), "ab");
    std::fputs("W3OA,W,NA,35", file);
    std::fclose(file);

    FeedRecorder again(dir.path());
    again.Write(LineNumber(-1));
    const std::vector<std::string> lines = test::LinesOf(dir / "20170717.csv");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), kArchiveHeader);
    // The header is at index 0, so index i holds number i - 1, up to the line before the last. A
    // trace of the half line would break the sequence.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) ASSERT_EQ(lines[i], LineNumber(static_cast<int>(i - 1)));
    EXPECT_EQ(lines.back(), LineNumber(-1));
}
#endif

}  // namespace
}  // namespace tarvonel
