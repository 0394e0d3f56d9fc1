/*
 * Replays spot lines to TCP clients on a background thread, following one scripted visit per
 * connection, and builds such lines from archive rows. The constructor starts the coroutines,
 * which serve one client at a time and share a position in the lines, so a reconnecting client
 * gets the lines after those already taken. They report progress through a log and a counter under
 * one mutex, which the test's thread reads or waits on. The free functions read a day's rows,
 * reshape one into a feed line and make times near the present.
 */
#include "feed_server.h"

#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <sstream>

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read_until.hpp>
#include <asio/steady_timer.hpp>
#include <asio/streambuf.hpp>
#include <asio/use_awaitable.hpp>
#include <asio/write.hpp>

#include "common/cr_or_lf_line_reader.h"
#include "common/extract_field.h"
#include "spotinput/spot_input.h"

namespace tarvonel::test {

using asio::awaitable;
using asio::use_awaitable;
using asio::ip::tcp;

class FeedServer::Impl {
public:
    // Port 0 lets the system pick a free port. The acceptor listens once constructed, so a client
    // may connect as soon as the constructor returns. Accept() is queued before the thread starts
    // because io_.run() returns at once when it has no work.
    Impl(std::vector<std::string> lines, std::vector<FeedVisit> visits, double rate)
        : lines_(std::move(lines)), visits_(std::move(visits)), rate_(rate),
          acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        asio::co_spawn(io_, Accept(), asio::detached);
        thread_ = std::thread([this] { io_.run(); });
    }
    // Accept() never finishes by itself, so stop() is what makes run() return; the join must come
    // before the members the thread uses are destroyed.
    ~Impl() {
        io_.stop();
        thread_.join();
    }
    unsigned short Port() const { return acceptor_.local_endpoint().port(); }

    void Note(FeedEvent::Kind kind, std::string text = {}) {
        {
            const std::lock_guard lock(guard_);
            log_.push_back({kind, std::chrono::steady_clock::now(), std::move(text)});
        }
        changed_.notify_all();
    }

    // Guards log_ and sent_, which the server's thread writes and the test's thread reads.
    mutable std::mutex guard_;
    mutable std::condition_variable changed_;
    std::vector<FeedEvent> log_;
    std::size_t sent_ = 0;

private:
    awaitable<void> Accept() {
        for (std::size_t visit = 0;; ++visit) {
            tcp::socket socket = co_await acceptor_.async_accept(use_awaitable);
            Note(FeedEvent::Kind::Accepted);
            // With two visits, connections 0, 1, 2, 3 get visits 0, 1, 1, 1. `visits_` must not be
            // empty.
            const FeedVisit& plan = visits_[std::min(visit, visits_.size() - 1)];
            try {
                co_await Serve(socket, plan);
            } catch (const std::exception&) {
                // The client went away first.
            }
            // Logged for a normal end and for a lost client alike, just before `socket` closes by
            // going out of scope.
            Note(FeedEvent::Kind::Closed);
        }
    }

    // `text` is held by reference across the suspension, so a call must be awaited in the
    // expression that makes it: a temporary argument lives only that long.
    awaitable<void> Send(tcp::socket& socket, const std::string& text) {
        co_await asio::async_write(socket, asio::buffer(text), use_awaitable);
    }

    awaitable<void> Serve(tcp::socket& socket, const FeedVisit& plan) {
        for (const std::string& line : plan.greeting) co_await Send(socket, line + "\r\n");
        if (plan.prompt) {
            co_await Send(socket, plan.promptText);
            asio::streambuf input;
            co_await asio::async_read_until(socket, input, '\n', use_awaitable);
            std::string login;
            std::getline(std::istream(&input) >> std::ws, login);
            if (!login.empty() && login.back() == '\r') login.pop_back();
            Note(FeedEvent::Kind::Login, login);
            // A normal return, so Accept() logs Closed without LastLine and no spot line is used
            // up.
            if (plan.refuseLogin) co_return;
            co_await Send(socket, "Hello " + login + ", this is the test feed\r\n\r\n");
        }
        if (plan.hugeLine) co_await Send(socket, std::string(1 << 20, 'X') + "\r\n");
        asio::steady_timer timer(co_await asio::this_coro::executor);
        std::string batch;
        // `n` counts this visit's lines, while next_ runs on across visits; only the server's
        // thread touches next_, so it needs no lock.
        for (std::size_t n = 0; n < plan.lines && next_ < lines_.size(); ++n) {
            batch += lines_[next_++] + "\r\n";
            if (plan.junk && n % 7 == 3) batch += "\x07\x01 junk ,,, DX de\r\n\r\n";
            if (rate_ > 0) {
                co_await Send(socket, batch);
                batch.clear();
                // At 50 lines per second the wait is 20000 microseconds. It starts after the send,
                // so the real rate is a little below the chosen one.
                timer.expires_after(std::chrono::microseconds(static_cast<long long>(1e6 / rate_)));
                co_await timer.async_wait(use_awaitable);
            } else if (batch.size() > 16384) {
                co_await Send(socket, batch);
                batch.clear();
            }
            // Taken after the awaits of this round and released at its end: a mutex must not be
            // held while the coroutine is suspended. Without a rate, a line counts once batched,
            // possibly before it is written.
            const std::lock_guard lock(guard_);
            ++sent_;
        }
        co_await Send(socket, batch);
        Note(FeedEvent::Kind::LastLine);
        switch (plan.end) {
            case FeedVisit::End::Close: break;
            case FeedVisit::End::DropMidLine:
                // next_ stays put, so the next visit sends this line whole.
                if (next_ < lines_.size()) co_await Send(socket, lines_[next_].substr(0, lines_[next_].size() / 2));
                break;
            case FeedVisit::End::Stall: {
                // Silent until the client gives up.
                char byte;
                // Input is discarded; the loop ends by the exception a closed connection raises,
                // which Accept() catches.
                for (;;) co_await socket.async_read_some(asio::buffer(&byte, 1), use_awaitable);
            }
        }
    }

    std::vector<std::string> lines_;
    std::vector<FeedVisit> visits_;
    double rate_;
    std::size_t next_ = 0;
    asio::io_context io_;
    tcp::acceptor acceptor_;
    // Declared last and started in the constructor's body, when the members it uses exist.
    std::thread thread_;
};

FeedServer::FeedServer(std::vector<std::string> feedLines, std::vector<FeedVisit> visits, double linesPerSecond)
    : impl_(std::make_unique<Impl>(std::move(feedLines), std::move(visits), linesPerSecond)), port_(impl_->Port()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
FeedServer::~FeedServer() = default;

std::vector<FeedEvent> FeedServer::Log() const {
    const std::lock_guard lock(impl_->guard_);
    return impl_->log_;
}

std::size_t FeedServer::LinesSent() const {
    const std::lock_guard lock(impl_->guard_);
    return impl_->sent_;
}

// Counts events since the server started, not since the call: to wait for a second connection, ask
// for 2 Accepted events.
bool FeedServer::WaitFor(FeedEvent::Kind kind, std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(impl_->guard_);
    return impl_->changed_.wait_for(lock, limit, [&] {
        std::size_t n = 0;
        for (const FeedEvent& e : impl_->log_) n += e.kind == kind;
        return n >= count;
    });
}

std::string FeedLineOfArchive(const std::string& line) {
    const auto field = [&](int i) { return ExtractField(line, ',', i); };
    std::string freq = field(4);
    if (freq.find('.') == std::string::npos) freq += ".0";
    const std::string time = field(11);  // "2017-07-17 00:00:03"
    // "2017-07-17 22:59:03" gives "2259Z"; a time too short to hold the minutes gives "0000Z".
    const std::string hhmm = time.size() >= 16 ? time.substr(11, 2) + time.substr(14, 2) + "Z" : "0000Z";
    const std::string txMode = field(13);
    const std::string speed = field(12).empty() ? "" : field(12) + (txMode == "CW" ? " WPM" : " BPS");
    char text[256];
    std::snprintf(text, sizeof text, "DX de %s-#:%*s  %-12s %-5s %3s dB  %-7s %-7s %s", field(1).c_str(),
                  // The frequency ends in column 25, so a long call runs into it as on the real feed.
                  static_cast<int>(16 - std::min<std::size_t>(16, field(1).size())),
                  freq.c_str(), field(6).c_str(), txMode.c_str(), field(10).c_str(), speed.c_str(),
                  field(9).c_str(), hhmm.c_str());
    return text;
}

std::string ArchiveTimeNearNow(long minutesFromNow) {
    // Minutes of the UTC day, wrapped into 0 to 1439: at 00:02, -5 gives 1437, so 23:57. The date
    // stays the same across midnight.
    const long minute = ((static_cast<long>(std::time(nullptr)) / 60 + minutesFromNow) % 1440 + 1440) % 1440;
    char text[32];
    std::snprintf(text, sizeof text, "2017-07-17 %02ld:%02ld:00", minute / 60, minute % 60);
    return text;
}

std::vector<std::string> RealDayLines(const std::filesystem::path& zip) {
    std::vector<std::string> lines;
    if (!std::filesystem::exists(zip)) return lines;
    // Only the first member of the zip is read.
    const std::vector<SpotInput> inputs = ExpandSpotInput(zip);
    CrOrLfLineReader reader;
    reader.Restart(OpenSpotInput(inputs.front()));
    std::string_view line;
    reader.Next(line);  // the header
    while (reader.Next(line)) {
        if (line.starts_with("(")) continue;  // the footer, "(89501 rows)"
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace tarvonel::test
