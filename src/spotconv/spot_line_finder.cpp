#include "spot_line_finder.h"

#include <utility>

#include "spotconv/spot_fields.h"

namespace tarvonel {

namespace {

// A batch is handed over when it holds this much line text, or when this much of
// the source has been read since the last one, so that progress keeps moving on a
// day where the call is rare.
constexpr std::size_t kBatchText = 64 * 1024;
constexpr std::uintmax_t kBatchSource = 1024 * 1024;
// Batches waiting for the caller at most; the finder waits beyond that.
constexpr std::size_t kQueuedBatches = 8;
// Lines read one by one at the start, before any faster search: enough to tell
// whether the text holds RBN spot lines at all.
constexpr std::size_t kFirstLines = 16;

// A head that can stand at the start of a line: not empty, no line end in it.
bool CanStartLine(std::string_view head) {
    return !head.empty() && head.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// What the lines of the query's calls all begin with, on the skimmer side: the
// calls' common head. Empty when there is none to search for.
std::string CommonHead(const SpotQuery& query) {
    if (query.side != Side::Beacon || query.calls.empty() || query.everyLine) return {};
    std::string head = query.calls.front();
    for (const std::string& call : query.calls) {
        std::size_t n = 0;
        while (n < head.size() && n < call.size() && head[n] == call[n]) ++n;
        head.resize(n);
    }
    return CanStartLine(head) ? head : std::string();
}

}  // namespace

SpotLineFinder::SpotLineFinder(std::unique_ptr<CrOrLfLineReader> reader, SpotQuery query)
    : reader_(std::move(reader)),
      query_(std::move(query)),
      queue_(kQueuedBatches),
      searcher_([this](std::stop_token stop) { Search(stop); }) {}

SpotLineFinder::~SpotLineFinder() {
    queue_.GiveUp();
    searcher_.request_stop();
}

void SpotLineFinder::Search(const std::stop_token& stop) {
    auto batch = std::make_unique<Batch>();
    std::uintmax_t handedAt = 0;  // source bytes read when the last batch went over
    std::exception_ptr error;
    try {
        auto take = [&](std::string_view line, int call) {
            batch->text += line;
            batch->ends.push_back(batch->text.size());
            batch->bytesRead.push_back(reader_->BytesRead());
            batch->calls.push_back(call);
            if (batch->text.size() < kBatchText && reader_->BytesRead() - handedAt < kBatchSource) return true;
            handedAt = reader_->BytesRead();
            return queue_.Push(std::exchange(batch, std::make_unique<Batch>()), stop);
        };
        // Every line the search looks at by itself is checked in full.
        auto look = [&](std::string_view line) {
            if (!sawSpotLine_) sawSpotLine_ = LooksLikeSpotLine(line);
            const int call = MatchingCall(line, query_);
            return (call < 0 && !query_.everyLine) || take(line, call);
        };
        std::string_view line;
        bool more = true;
        for (std::size_t n = 0; n < kFirstLines && more; ++n) {
            more = reader_->Next(line);
            if (more && !look(line)) return;
        }
        const std::string head = CommonHead(query_);
        if (!more) {
        } else if (!head.empty()) {
            while (reader_->NextStartingWith(head, line)) {
                const int call = MatchingCall(line, query_);
                if (call >= 0 && !take(line, call)) return;
            }
        } else {
            while (reader_->Next(line)) {
                if (!look(line)) return;
            }
        }
    } catch (...) {
        error = std::current_exception();
    }
    linesRead_ = reader_->LinesRead();
    nulLine_ = reader_->NulLine();
    if (!batch->ends.empty() && !queue_.Push(std::move(batch), stop)) return;
    queue_.Finish(error);
}

bool SpotLineFinder::Next(FoundLine& line) {
    while (!current_ || nextLine_ == current_->ends.size()) {
        std::optional<std::unique_ptr<Batch>> next = queue_.Pop();
        if (!next) return false;
        current_ = std::move(*next);
        nextLine_ = 0;
    }
    const std::size_t begin = nextLine_ == 0 ? 0 : current_->ends[nextLine_ - 1];
    line.text = std::string_view(current_->text).substr(begin, current_->ends[nextLine_] - begin);
    line.bytesRead = current_->bytesRead[nextLine_];
    line.call = current_->calls[nextLine_];
    ++nextLine_;
    return true;
}

}  // namespace tarvonel
