#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvonel::test {

// What the test feed server does on one connection.
struct FeedVisit {
    enum class End {
        Close,        // closes after the lines
        DropMidLine,  // sends half a line, then closes
        Stall,        // stays open and silent
    };
    bool prompt = true;                             // ask for a call and read the login
    std::string promptText = "Please enter your call: ";
    bool refuseLogin = false;                       // close right after reading the login
    std::vector<std::string> greeting = {"Hello, this is the test feed.", "Local users = 3"};
    bool junk = false;                              // a few lines of junk among the spots
    bool hugeLine = false;                          // a line of 1 MB before the spots
    std::size_t lines = static_cast<std::size_t>(-1);  // spot lines sent, from where the last visit stopped
    End end = End::Close;
};

// One entry of the server's log, with the steady clock's time.
struct FeedEvent {
    enum class Kind { Accepted, Login, LastLine, Closed };
    Kind kind;
    std::chrono::steady_clock::time_point time;
    std::string text;  // the login read, for Login
};

// A feed server on 127.0.0.1 that speaks the RBN's protocol: a prompt, the login,
// then spot lines at a chosen rate (0: as fast as the socket takes them). Each
// connection follows the next visit of `visits`; the last one repeats.
class FeedServer {
public:
    FeedServer(std::vector<std::string> feedLines, std::vector<FeedVisit> visits, double linesPerSecond = 0);
    ~FeedServer();
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    unsigned short Port() const { return port_; }
    std::vector<FeedEvent> Log() const;
    // Waits (at most `limit`) until the log holds `count` events of `kind`; false when it did not.
    bool WaitFor(FeedEvent::Kind kind, std::size_t count, std::chrono::milliseconds limit) const;
    std::size_t LinesSent() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
    unsigned short port_ = 0;
};

// The feed line the RBN's server sends for one archive line (13 fields), e.g.
//   DX de EA5WU-#:     7018.3  RW1M         CW    19 dB  18 WPM  CQ      2259Z
std::string FeedLineOfArchive(const std::string& archiveLine);

// An archive line's time (field 11) whose time of day is the wall clock's minute
// moved by `minutesFromNow`: a feed line carries only the time of day, dated by the
// day nearest to now, so a test that runs the program against the feed stamps its
// lines around now, whatever the time of day it runs at (fixed stamps 12 hours
// away from the clock fall on two days).
std::string ArchiveTimeNearNow(long minutesFromNow);

// The spot lines of a real day's zip, header and footer left out, in file order;
// empty when the day is absent (the caller skips).
std::vector<std::string> RealDayLines(const std::filesystem::path& zip);

}  // namespace tarvonel::test
