#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "common/line_list.h"
#include "common/line_source.h"
#include "live/feed_clock.h"
#include "live/feed_settings.h"

namespace tarvonel {

// What the feed is doing, for a status line.
struct FeedStatus {
    enum class State { Connecting, Connected, Reconnecting, Failed, Stopped };
    State state = State::Connecting;
    int reconnectInSeconds = 0;  // while Reconnecting
    std::size_t spotLines = 0;   // feed lines read as spots
    std::size_t otherLines = 0;  // greetings, counts, keepalives, junk
    std::size_t overLong = 0;    // lines longer than the settings allow, passed over
    std::size_t dropped = 0;     // spots dropped because the reader fell behind
    std::size_t connections = 0;
    std::string lastSpotTime;    // the date field of the last spot
    std::string error;           // when Failed: the one line that says why
};

// The live RBN feed as a LineSource: the archive's header line, then one archive
// line (ArchiveLineOfFeed) for every spot line of the feed, on as many ports as the
// settings name, so the searcher and every sink read it as they read a day's file.
// The network runs on a thread of its own (Asio); Next waits for the next line and
// returns false once Stop is called, from any thread. A host not found, a connection
// refused on the first attempt, no prompt for a call, or a server that closes after
// the login before any spot (a refused login) ends the feed: Next raises AppError
// with the one line that says why. Once a login has brought spots, every loss is
// reconnected after the backoff.
class FeedSource : public LineSource {
public:
    using Clock = std::function<std::int64_t()>;  // UTC seconds since 1970

    // `country`: the sorted ctybasic.txt list; it must outlive the source.
    FeedSource(FeedSettings settings, const LineList& country, Clock now = {});
    ~FeedSource() override;
    FeedSource(const FeedSource&) = delete;
    FeedSource& operator=(const FeedSource&) = delete;

    void Start();
    void Stop();

    bool Next(std::string_view& line) override;
    std::size_t LinesRead() const override { return linesRead_; }
    std::uintmax_t BytesRead() const override { return bytesRead_; }
    std::size_t NulLine() const override { return 0; }

    FeedStatus Status() const;
    // The feed's own time, moved on by Next with each spot it gives, before the
    // searcher sees it.
    const FeedClock& FeedTime() const { return clock_; }
    // Called by Next with each archive line it gives, header included (the recorder).
    void SetLineObserver(std::function<void(std::string_view line)> observer) { observer_ = std::move(observer); }

private:
    class Network;
    friend class Network;

    // From the network thread.
    void Push(std::string line);
    void Fail(std::string error);
    template <class Change>
    void Update(Change change) {
        const std::lock_guard lock(guard_);
        change(status_);
    }

    const FeedSettings settings_;
    std::unique_ptr<Network> network_;
    std::thread thread_;

    mutable std::mutex guard_;
    std::condition_variable arrived_;
    std::deque<std::string> queue_;
    FeedStatus status_;
    std::chrono::steady_clock::time_point reconnectAt_;
    bool stopped_ = false;

    std::string current_;
    bool headerGiven_ = false;
    std::size_t linesRead_ = 0;
    std::uintmax_t bytesRead_ = 0;
    std::function<void(std::string_view)> observer_;
    FeedClock clock_;
};

}  // namespace tarvonel
