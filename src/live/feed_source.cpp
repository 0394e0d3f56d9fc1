/*
 * Keeps one TCP connection per port to a server, answers its prompt with the login, and turns the
 * received text into archive lines that a reader pulls one at a time. Coroutines on one network
 * thread split the bytes into lines and push spots into a bounded queue; Next waits on arrived_
 * and takes them out. The queue, the status, the reconnect time and the stop flag are shared under
 * guard_, while Next changes the counters, the current line and the clock without it. A failure
 * before any spot goes through Fail, which makes Next throw once the queue is empty.
 */
#include "feed_source.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>
#include <variant>

#include <asio/experimental/as_tuple.hpp>
#include <asio/co_spawn.hpp>
#include <asio/connect.hpp>
#include <asio/detached.hpp>
#include <asio/experimental/awaitable_operators.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

#include "common/app_error.h"
#include "common/extract_field.h"
#include "common/text_rules.h"
#include "common/utc_time.h"
#include "live/feed_line.h"

namespace tarvonel {

// Not an anonymous namespace: the coroutine frames of FeedSource::Network hold these.
namespace feedsession {

using asio::awaitable;
using asio::use_awaitable;
using asio::ip::tcp;
using namespace asio::experimental::awaitable_operators;
using Milliseconds = std::chrono::milliseconds;
// Operations give their error with their result, never raise: a failure must end
// the wait at once, not when the timer beside it runs out.
constexpr auto kNoThrow = asio::experimental::as_tuple(use_awaitable);

// Why one connection ended.
struct Ending {
    std::string reason;
    // Keep ignores this once a login on any port has brought spots; false marks endings that are
    // retried even before that, such as silence after the login.
    bool fatalAtFirst = true;  // an error when no login has worked yet
};

// Text not yet ended by a line end that asks for a call: "Please enter your call: ",
// "callsign:", "login:".
bool AsksForCall(std::string_view text) {
    const std::string lower = [&] {
        std::string l;
        for (const char c : Trim(text)) l.push_back(AsciiLower(c));
        return l;
    }();
    return lower.ends_with(":") && (lower.find("call") != std::string::npos || lower.find("login") != std::string::npos);
}

std::string Where(const FeedSettings& settings, unsigned short port) {
    return settings.host + ":" + std::to_string(port);
}

}  // namespace feedsession

using namespace feedsession;

// The network side: one coroutine per port on one io_context and thread.
class FeedSource::Network {
public:
    Network(FeedSource& owner, const LineList& country, Clock now) : owner_(owner), country_(country), now_(std::move(now)) {}

    void Run() {
        for (const unsigned short port : owner_.settings_.ports)
            asio::co_spawn(io_, Keep(port), asio::detached);
        io_.run();
    }
    void Stop() { io_.stop(); }

private:
    std::int64_t Now() const {
        return now_ ? now_() : static_cast<std::int64_t>(std::time(nullptr));
    }

    // A port's connection, kept up for as long as the feed runs.
    awaitable<void> Keep(unsigned short port) {
        const FeedSettings& settings = owner_.settings_;
        Milliseconds backoff = settings.firstBackoff;
        asio::steady_timer wait(io_);
        for (;;) {
            owner_.Update([](FeedStatus& s) {
                // The ports share one status, so a port starting an attempt must not hide a
                // connection another port holds.
                if (s.state != FeedStatus::State::Connected) s.state = FeedStatus::State::Connecting;
            });
            bool brought = false;  // the connection brought spots
            const Ending ending = co_await Connection(port, brought);
            if (brought) loggedIn_ = true;
            // loggedIn_ is shared by the ports, so after one good login a refusal elsewhere is
            // retried rather than fatal.
            if (!loggedIn_ && ending.fatalAtFirst) {
                owner_.Fail(ending.reason);
                co_return;
            }
            // A connection that worked starts the backoff over; failures double it.
            if (brought) backoff = settings.firstBackoff;
            {
                // State and deadline change under one lock, so Status cannot pair Reconnecting
                // with an old deadline.
                const std::lock_guard lock(owner_.guard_);
                owner_.status_.state = FeedStatus::State::Reconnecting;
                owner_.reconnectAt_ = std::chrono::steady_clock::now() + backoff;
            }
            wait.expires_after(backoff);
            co_await wait.async_wait(use_awaitable);
            // Doubled after the wait: a first backoff of 5 s and a longest of 60 s give waits of
            // 5, 10, 20, 40, 60 and 60 s.
            backoff = std::min(backoff * 2, settings.longestBackoff);
        }
    }

    // Waits for `operation` at most `limit`; nothing when the time ran out.
    template <class T>
    awaitable<std::optional<T>> Within(awaitable<T> operation, Milliseconds limit) {
        // The || operator takes the first to finish, cancels the other and waits for it to end, so
        // a caller's buffer is out of use on return. As kNoThrow operations hand back errors as
        // values, a failure wins the race too and comes out as index 0; index 1 means the timer
        // won.
        asio::steady_timer timer(co_await asio::this_coro::executor);
        timer.expires_after(limit);
        std::variant<T, std::monostate> result = co_await (std::move(operation) || timer.async_wait(use_awaitable));
        if (result.index() == 1) co_return std::nullopt;
        co_return std::get<0>(std::move(result));
    }

    awaitable<Ending> Connection(unsigned short port, bool& brought) {
        const FeedSettings& settings = owner_.settings_;
        const std::string where = Where(settings, port);
        tcp::socket socket(io_);
        tcp::resolver resolver(io_);
        auto found = co_await Within(resolver.async_resolve(settings.host, std::to_string(port), kNoThrow),
                                     settings.connectTimeout);
        if (!found) co_return Ending{"cannot find the host " + settings.host + ": no answer in time"};
        const auto& [resolveError, endpoints] = *found;
        if (resolveError) co_return Ending{"cannot find the host " + settings.host + ": " + resolveError.message()};
        // One limit covers all the endpoints tried in turn, and it starts afresh after the time
        // spent on resolving.
        auto connected = co_await Within(asio::async_connect(socket, endpoints, kNoThrow), settings.connectTimeout);
        if (!connected) co_return Ending{"cannot connect to " + where + ": no answer in time"};
        if (const std::error_code error = std::get<0>(*connected))
            co_return Ending{"cannot connect to " + where + ": " + error.message()};
        owner_.Update([](FeedStatus& s) {
            s.state = FeedStatus::State::Connected;
            ++s.connections;
        });
        co_return co_await Read(socket, where, brought);
    }

    awaitable<Ending> Read(tcp::socket& socket, const std::string& where, bool& brought) {
        const FeedSettings& settings = owner_.settings_;
        std::string pending;    // text after the last line end
        bool skipping = false;  // inside an over-long line, up to its end
        bool loginSent = false;
        char buffer[8192];
        // Set once, so greetings cannot extend it: with a 20 s limit and text after 15 s, the next
        // read gets 5 s. After the login each read gets the full silence limit instead.
        const auto promptBy = std::chrono::steady_clock::now() + settings.promptTimeout;
        for (;;) {
            Milliseconds limit = settings.silence;
            if (!loginSent) {
                limit = std::chrono::duration_cast<Milliseconds>(promptBy - std::chrono::steady_clock::now());
                if (limit.count() <= 0) co_return Ending{"no prompt for a call from " + where};
            }
            auto got = co_await Within(socket.async_read_some(asio::buffer(buffer), kNoThrow), limit);
            if (!got) {
                if (!loginSent) co_return Ending{"no prompt for a call from " + where};
                co_return Ending{"no line from " + where + " for " + std::to_string(limit.count() / 1000) + " s", false};
            }
            const auto& [readError, size] = *got;
            // An end of stream arrives as a read error too. Without a spot on this connection it
            // is taken as a refused login, which Keep makes fatal only while loggedIn_ is false.
            if (readError) {
                if (!loginSent) co_return Ending{where + " closed the connection before asking for a call"};
                if (!brought)
                    co_return Ending{where + " closed the connection after the login as " + settings.login +
                                     ": login refused"};
                co_return Ending{where + ": " + readError.message(), false};
            }
            std::string_view text(buffer, size);
            while (!text.empty()) {
                const std::size_t end = text.find('\n');
                if (!skipping) pending.append(text.substr(0, end));
                // Tested after each piece, so pending holds at most the longest line plus one
                // buffer; the rest of the line is passed over and counted once, at its end.
                if (pending.size() > settings.longestLine) {
                    pending.clear();
                    skipping = true;
                }
                if (end == std::string_view::npos) break;
                text.remove_prefix(end + 1);
                if (skipping) {
                    owner_.Update([](FeedStatus& s) { ++s.overLong; });
                    skipping = false;
                } else {
                    if (!pending.empty() && pending.back() == '\r') pending.pop_back();
                    if (Take(pending)) brought = true;
                }
                pending.clear();
            }
            // The prompt has no line end, so it is looked for in what is left over after
            // splitting. Clearing it keeps it from being glued to the front of the next line.
            if (!loginSent && AsksForCall(pending)) {
                pending.clear();
                // asio::buffer does not own its bytes, so the answer needs a name that lasts
                // through the co_await.
                const std::string answer = settings.login + "\r\n";
                auto sent = co_await Within(asio::async_write(socket, asio::buffer(answer), kNoThrow),
                                            settings.connectTimeout);
                if (!sent || std::get<0>(*sent)) co_return Ending{"cannot log in to " + where};
                loginSent = true;
            }
        }
    }

    // One whole line of the feed: true when it is a spot.
    bool Take(const std::string& line) {
        std::optional<std::string> archive = ArchiveLineOfFeed(line, country_, Now());
        if (!archive) {
            owner_.Update([](FeedStatus& s) { ++s.otherLines; });
            return false;
        }
        owner_.Push(std::move(*archive));
        return true;
    }

    FeedSource& owner_;
    const LineList& country_;
    const Clock now_;
    asio::io_context io_;
    bool loggedIn_ = false;  // a login on any port brought spots
};

FeedSource::FeedSource(FeedSettings settings, const LineList& country, Clock now)
    : settings_(std::move(settings)), network_(std::make_unique<Network>(*this, country, std::move(now))) {}

FeedSource::~FeedSource() {
    // The thread uses this object's members, so it must be joined before they are destroyed; it is
    // not joinable if Start was not called.
    Stop();
    if (thread_.joinable()) thread_.join();
}

void FeedSource::Start() {
    // At most once: assigning over a joinable std::thread ends the program. After Stop, run()
    // returns at once, as io_ stays stopped.
    thread_ = std::thread([this] { network_->Run(); });
}

void FeedSource::Stop() {
    {
        const std::lock_guard lock(guard_);
        // Set under the lock, or a reader between its test and its sleep could miss the notify. A
        // Failed state stays, so its error remains visible.
        stopped_ = true;
        if (status_.state != FeedStatus::State::Failed) status_.state = FeedStatus::State::Stopped;
    }
    arrived_.notify_all();
    network_->Stop();
}

void FeedSource::Push(std::string line) {
    {
        const std::lock_guard lock(guard_);
        // Counted before the room test, so spotLines includes dropped spots. A full queue keeps
        // its older lines and loses the new one.
        ++status_.spotLines;
        status_.lastSpotTime = ExtractField(line, ',', 11);
        if (queue_.size() >= settings_.queuedLines) {
            ++status_.dropped;
            return;
        }
        queue_.push_back(std::move(line));
    }
    arrived_.notify_one();
}

void FeedSource::Fail(std::string error) {
    {
        const std::lock_guard lock(guard_);
        status_.state = FeedStatus::State::Failed;
        status_.error = std::move(error);
    }
    arrived_.notify_all();
}

// `line` views current_, so it holds only until the next call.
bool FeedSource::Next(std::string_view& line) {
    if (!headerGiven_) {
        headerGiven_ = true;
        current_ = kArchiveHeader;
    } else {
        std::unique_lock lock(guard_);
        // Stop wins over lines still queued, whereas after a failure the queue is emptied first
        // and then the error is thrown.
        arrived_.wait(lock, [&] { return stopped_ || !queue_.empty() || status_.state == FeedStatus::State::Failed; });
        if (stopped_) return false;
        if (queue_.empty()) throw AppError(status_.error);
        current_ = std::move(queue_.front());
        queue_.pop_front();
        // Released before the clock and the observer run, so a slow observer does not hold up
        // Push.
        lock.unlock();
        if (const std::optional<std::int64_t> time = ParseUtcTime(ExtractFieldView(current_, ',', 11)))
            clock_.See(ExtractFieldView(current_, ',', 1), *time);
    }
    ++linesRead_;
    bytesRead_ += current_.size() + 2;
    line = current_;
    if (observer_) observer_(line);
    return true;
}

FeedStatus FeedSource::Status() const {
    const std::lock_guard lock(guard_);
    FeedStatus status = status_;
    if (status.state == FeedStatus::State::Reconnecting) {
        const auto left = std::chrono::duration_cast<Milliseconds>(reconnectAt_ - std::chrono::steady_clock::now());
        // Rounded up: 4200 ms shows as 5 s and 1 ms as 1 s; a passed deadline gives 0.
        status.reconnectInSeconds = static_cast<int>(std::max<long long>(0, (left.count() + 999) / 1000));
    }
    return status;
}

}  // namespace tarvonel
