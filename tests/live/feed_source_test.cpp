#include "live/feed_source.h"

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "feed_server.h"
#include "live/feed_line.h"

namespace tarvonel {
namespace {

using namespace std::chrono_literals;
using test::FeedEvent;
using test::FeedServer;
using test::FeedVisit;

// 2017-07-17 12:00:00 UTC: every line of that day is nearest to it on its own day.
constexpr std::int64_t kNoon = 1500292800;

// Holds the prefixes W and DL that the archive lines name, so the prefix and continent worked out
// for a feed line match those in the archive line.
LineList FeedCountries() {
    LineList list(LineList::Order::Sorted);
    for (const char* line : {"W,United States,NA {37.53^91.67}", "JA,Japan,AS {36.40^-138.38}",
                             "DL,Fed. Rep. of Germany,EU {51.00^-10.00}"})
        list.Add(line);
    return list;
}

// Archive lines whose prefixes the list above gives as the archive does.
std::vector<std::string> ArchiveLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        const std::string minute = (i < 10 ? "0" : "") + std::to_string(i);
        lines.push_back("W3OA,W,NA,3530,80m,DL" + std::to_string(i) + "ABC,DL,EU,CQ," + std::to_string(10 + i) +
                        ",2017-07-17 13:" + minute + ":00,23,CW");
    }
    return lines;
}

std::vector<std::string> FeedLines(const std::vector<std::string>& archive) {
    std::vector<std::string> lines;
    for (const std::string& line : archive) lines.push_back(test::FeedLineOfArchive(line));
    return lines;
}

FeedSettings Settings(const FeedServer& server) {
    FeedSettings settings;
    settings.host = "127.0.0.1";
    settings.ports = {server.Port()};
    settings.login = "N0CALL";
    // Short waits keep the tests quick. The bounds in the tests below are worked out from them, so
    // the 50, 200 and 350 ms there have to change with these values.
    settings.firstBackoff = 50ms;
    settings.longestBackoff = 200ms;
    settings.silence = 300ms;
    settings.promptTimeout = 2s;
    settings.connectTimeout = 2s;
    return settings;
}

// The first `count` lines after the header; the feed is stopped after 20 s
// whatever happens, so that a fault fails the test instead of hanging it.
std::vector<std::string> ReadLines(FeedSource& feed, std::size_t count) {
    std::promise<void> done;
    // Stop comes from this second thread while the caller may be waiting in Next; the loop below
    // then ends, and the short list fails the caller's comparison.
    std::jthread watchdog([&feed, finished = done.get_future()]() mutable {
        if (finished.wait_for(20s) != std::future_status::ready) feed.Stop();
    });
    std::vector<std::string> lines;
    std::string_view line;
    EXPECT_TRUE(feed.Next(line));
    EXPECT_EQ(line, kArchiveHeader);
    while (lines.size() < count && feed.Next(line)) lines.emplace_back(line);
    // Needed before the return: the jthread joins there, and without this it would wait out the 20
    // s and stop the feed.
    done.set_value();
    return lines;
}

// Keeps the order of the log, so entry k belongs to the k-th connection when each has one event of
// that kind.
std::vector<std::chrono::steady_clock::time_point> Times(const std::vector<FeedEvent>& log, FeedEvent::Kind kind) {
    std::vector<std::chrono::steady_clock::time_point> times;
    for (const FeedEvent& e : log)
        if (e.kind == kind) times.push_back(e.time);
    return times;
}

TEST(FeedSource, LogsInAndReadsTheSpotsAsArchiveLines) {
    const std::vector<std::string> archive = ArchiveLines(12);
    FeedVisit visit;
    visit.junk = true;
    visit.hugeLine = true;
    visit.end = FeedVisit::End::Stall;
    // The junk and the over-long line this visit sends must not reach the reader: the lines read
    // have to equal the archive exactly.
    FeedServer server(FeedLines(archive), {visit});
    const LineList countries = FeedCountries();
    FeedSource feed(Settings(server), countries, [] { return kNoon; });
    feed.Start();
    EXPECT_EQ(ReadLines(feed, archive.size()), archive);
    const FeedStatus status = feed.Status();
    EXPECT_EQ(status.overLong, 1u);
    EXPECT_GE(status.otherLines, 3u);  // the greeting, the hello and the junk
    EXPECT_EQ(status.lastSpotTime, "2017-07-17 13:11:00");
    const std::vector<FeedEvent> log = server.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1].kind, FeedEvent::Kind::Login);
    EXPECT_EQ(log[1].text, "N0CALL");
}

TEST(FeedSource, AnswersAnyPromptThatAsksForACall) {
    const std::vector<std::string> archive = ArchiveLines(2);
    FeedVisit visit;
    visit.promptText = "callsign:";
    visit.greeting = {};
    visit.end = FeedVisit::End::Stall;
    FeedServer server(FeedLines(archive), {visit});
    const LineList countries = FeedCountries();
    FeedSource feed(Settings(server), countries, [] { return kNoon; });
    feed.Start();
    EXPECT_EQ(ReadLines(feed, archive.size()), archive);
}

struct FailureCase {
    const char* name;
    FeedVisit visit;
    const char* error;  // what the one line says
};

class FeedFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FeedFailureTest, EndsTheFeedWithOneLine) {
    FeedServer server(FeedLines(ArchiveLines(3)), {GetParam().visit});
    const LineList countries = FeedCountries();
    FeedSettings settings = Settings(server);
    settings.promptTimeout = 300ms;
    FeedSource feed(settings, countries, [] { return kNoon; });
    feed.Start();
    std::string_view line;
    ASSERT_TRUE(feed.Next(line));  // the header
    try {
        feed.Next(line);
        FAIL() << "no error, read " << line;
    } catch (const AppError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
    EXPECT_EQ(feed.Status().state, FeedStatus::State::Failed);
}

FeedVisit Refusing() {
    FeedVisit v;
    v.refuseLogin = true;
    return v;
}
// Sends no prompt and no spots but keeps the connection open, so it is the wait for a prompt that
// runs out, not a closed connection that ends it.
FeedVisit WithoutPrompt() {
    FeedVisit v;
    v.prompt = false;
    v.lines = 0;
    v.end = FeedVisit::End::Stall;
    return v;
}

INSTANTIATE_TEST_SUITE_P(Failures, FeedFailureTest,
                         ::testing::Values(FailureCase{"login_refused", Refusing(), "login refused"},
                                           FailureCase{"greeting_without_prompt", WithoutPrompt(),
                                                       "no prompt for a call"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FeedSource, ConnectionRefusedAtFirstIsAnError) {
    unsigned short port = 0;
    {
        // The server goes at the end of this block and leaves a port on which it no longer
        // listens.
        FeedServer closed({}, {FeedVisit{}});
        port = closed.Port();
    }
    LineList countries = FeedCountries();
    FeedSettings settings;
    settings.host = "127.0.0.1";
    settings.ports = {port};
    settings.login = "N0CALL";
    FeedSource feed(settings, countries);
    feed.Start();
    std::string_view line;
    ASSERT_TRUE(feed.Next(line));
    EXPECT_THROW(feed.Next(line), AppError);
}

TEST(FeedSource, ReconnectsAfterADropMidLineWithoutTheHalfLine) {
    const std::vector<std::string> archive = ArchiveLines(9);
    FeedVisit drop;
    drop.lines = 3;
    drop.end = FeedVisit::End::DropMidLine;
    FeedVisit last;
    last.end = FeedVisit::End::Stall;
    // Three lines come with each visit, 0 to 2, 3 to 5 and 6 to 8; half a line passed on would put
    // the comparison out of step.
    FeedServer server(FeedLines(archive), {drop, drop, last});
    const LineList countries = FeedCountries();
    FeedSource feed(Settings(server), countries, [] { return kNoon; });
    feed.Start();
    EXPECT_EQ(ReadLines(feed, archive.size()), archive);
    const std::vector<FeedEvent> log = server.Log();
    const auto accepted = Times(log, FeedEvent::Kind::Accepted);
    const auto closed = Times(log, FeedEvent::Kind::Closed);
    ASSERT_EQ(accepted.size(), 3u);
    ASSERT_GE(closed.size(), 2u);
    // Each connection had brought spots: the wait starts over at its first step.
    EXPECT_GE(accepted[1] - closed[0], 50ms);
    EXPECT_GE(accepted[2] - closed[1], 50ms);
    EXPECT_EQ(feed.Status().connections, 3u);
}

TEST(FeedSource, ReconnectsAfterAStall) {
    const std::vector<std::string> archive = ArchiveLines(6);
    FeedVisit stall;
    stall.lines = 3;
    stall.end = FeedVisit::End::Stall;
    FeedServer server(FeedLines(archive), {stall});
    const LineList countries = FeedCountries();
    FeedSource feed(Settings(server), countries, [] { return kNoon; });
    feed.Start();
    EXPECT_EQ(ReadLines(feed, archive.size()), archive);
    const std::vector<FeedEvent> log = server.Log();
    const auto lastLines = Times(log, FeedEvent::Kind::LastLine);
    const auto accepted = Times(log, FeedEvent::Kind::Accepted);
    ASSERT_GE(accepted.size(), 2u);
    // 300 ms of silence, then the 50 ms wait.
    EXPECT_GE(accepted[1] - lastLines[0], 350ms);
}

TEST(FeedSource, BackoffDoublesUpToItsLongestWhileLoginsFail) {
    const std::vector<std::string> archive = ArchiveLines(2);
    FeedVisit first;
    first.lines = 2;
    FeedServer server(FeedLines(archive), {first, Refusing()});
    const LineList countries = FeedCountries();
    FeedSource feed(Settings(server), countries, [] { return kNoon; });
    feed.Start();
    EXPECT_EQ(ReadLines(feed, archive.size()), archive);
    // Nothing calls Next any more, yet the feed goes on connecting by itself. Six connections give
    // the five waits checked below.
    ASSERT_TRUE(server.WaitFor(FeedEvent::Kind::Accepted, 6, 10s));
    feed.Stop();
    const std::vector<FeedEvent> log = server.Log();
    const auto accepted = Times(log, FeedEvent::Kind::Accepted);
    const auto closed = Times(log, FeedEvent::Kind::Closed);
    // 50 doubles to 100 and 200, then stays at longestBackoff. Only lower bounds are checked, as a
    // busy machine can lengthen a gap but not shorten the wait.
    const std::vector<std::chrono::milliseconds> waits = {50ms, 100ms, 200ms, 200ms, 200ms};
    for (std::size_t k = 0; k < waits.size(); ++k) {
        EXPECT_GE(accepted[k + 1] - closed[k], waits[k]) << "after connection " << k + 1;
    }
}

}  // namespace
}  // namespace tarvonel
