#include "beacon_line_finder.h"

#include <utility>

namespace tarvonel {

namespace {

// A batch is handed over when it holds this much line text, or when this much of
// the source has been read since the last one, so that progress keeps moving on a
// day where the beacon is rare.
constexpr std::size_t kBatchText = 64 * 1024;
constexpr std::uintmax_t kBatchSource = 1024 * 1024;
// Batches waiting for the caller at most; the finder waits beyond that.
constexpr std::size_t kQueuedBatches = 8;

// Field 1 equals the beacon call, exactly. Field 1 never holds a comma, so a call
// with one matches no line.
bool IsBeaconLine(std::string_view line, std::string_view beaconCall) {
    if (beaconCall.find(',') != std::string_view::npos) return false;
    return line.substr(0, beaconCall.size()) == beaconCall &&
           (line.size() == beaconCall.size() || line[beaconCall.size()] == ',');
}

// The line-start search needs a call that can stand at the start of a line; an
// empty call (which keeps empty lines too) or one holding a line end goes line by line.
bool CanSearchFor(std::string_view beaconCall) {
    return !beaconCall.empty() && beaconCall.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

BeaconLineFinder::BeaconLineFinder(std::unique_ptr<CrOrLfLineReader> reader, std::string beaconCall)
    : reader_(std::move(reader)), beaconCall_(std::move(beaconCall)), searcher_([this](std::stop_token stop) { Search(stop); }) {}

BeaconLineFinder::~BeaconLineFinder() {
    searcher_.request_stop();
    changed_.notify_all();
}

bool BeaconLineFinder::Hand(std::unique_ptr<Batch> batch, const std::stop_token& stop) {
    if (stop.stop_requested()) return false;
    std::unique_lock lock(guard_);
    if (!changed_.wait(lock, stop, [&] { return ready_.size() < kQueuedBatches; })) return false;
    ready_.push_back(std::move(batch));
    changed_.notify_all();
    return true;
}

void BeaconLineFinder::Search(const std::stop_token& stop) {
    auto batch = std::make_unique<Batch>();
    std::uintmax_t handedAt = 0;  // source bytes read when the last batch went over
    try {
        auto take = [&](std::string_view line) {
            batch->text += line;
            batch->ends.push_back(batch->text.size());
            batch->bytesRead.push_back(reader_->BytesRead());
            if (batch->text.size() < kBatchText && reader_->BytesRead() - handedAt < kBatchSource) return true;
            handedAt = reader_->BytesRead();
            return Hand(std::exchange(batch, std::make_unique<Batch>()), stop);
        };
        std::string_view line;
        if (reader_->Next(line) && IsBeaconLine(line, beaconCall_) && !take(line)) return;
        if (CanSearchFor(beaconCall_)) {
            while (reader_->NextStartingWith(beaconCall_, line)) {
                if (IsBeaconLine(line, beaconCall_) && !take(line)) return;
            }
        } else {
            while (reader_->Next(line)) {
                if (IsBeaconLine(line, beaconCall_) && !take(line)) return;
            }
        }
    } catch (...) {
        batch->error = std::current_exception();
    }
    batch->last = true;
    batch->linesRead = reader_->LinesRead();
    batch->nulLine = reader_->NulLine();
    Hand(std::move(batch), stop);
}

bool BeaconLineFinder::Next(std::string_view& line, std::uintmax_t& bytesRead) {
    while (!current_ || nextLine_ == current_->ends.size()) {
        if (current_ && current_->last) {
            if (current_->error) std::rethrow_exception(current_->error);
            return false;
        }
        std::unique_lock lock(guard_);
        changed_.wait(lock, [&] { return !ready_.empty(); });
        current_ = std::move(ready_.front());
        ready_.pop_front();
        changed_.notify_all();
        nextLine_ = 0;
    }
    const std::size_t begin = nextLine_ == 0 ? 0 : current_->ends[nextLine_ - 1];
    line = std::string_view(current_->text).substr(begin, current_->ends[nextLine_] - begin);
    bytesRead = current_->bytesRead[nextLine_];
    ++nextLine_;
    return true;
}

}  // namespace tarvonel
