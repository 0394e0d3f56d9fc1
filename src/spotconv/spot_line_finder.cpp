#include "spot_line_finder.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "spotconv/spot_fields.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TARVONEL_FINDER_SSE2 1
#endif

namespace tarvonel {

namespace {

// A batch is handed over when it holds this much line text, or when this much of
// the source has been read since the last one, so that progress keeps moving on a
// day where the call is rare.
constexpr std::size_t kBatchText = 64 * 1024;
// What a new batch's text has room for: a full batch and the end of its last line.
constexpr std::size_t kBatchTextRoom = kBatchText + 256;
constexpr std::uintmax_t kBatchSource = 1024 * 1024;
// Batches waiting for the caller at most; the finder waits beyond that.
constexpr std::size_t kQueuedBatches = 8;
// Lines a new batch has room for: RBN lines are some 60 to 70 bytes.
constexpr std::size_t kBatchLines = kBatchText / 64;
// At most this many batches exist at once: the queued ones, the caller's and the
// one being filled. Each has a piece of the block for its text and one for its lines.
constexpr std::size_t kBatches = kQueuedBatches + 2;
// Lines read one by one at the start, before any faster search: enough to tell
// whether the text holds RBN spot lines at all.
constexpr std::size_t kFirstLines = 16;

// Where the first kSplitFields fields of `line` end (the comma after each, or the
// line's end for its last field), into `ends` (kSplitRoom of them, the first ones
// valid); returns how many fields there are. A query for every line splits every
// line, so where SSE2 is there (every x86-64 processor) the commas of 64 bytes are
// gathered into one mask, sixteen bytes a compare, not searched for field by field.
int SplitFields(std::string_view line, std::uint32_t* ends) {
    const char* data = line.data();
    const std::size_t size = line.size();
    // A count of another type than the ends, which the compiler must otherwise
    // assume each store into `ends` may change.
    constexpr std::size_t kFields = kSplitFields;
    std::size_t n = 0;
    std::size_t p = 0;
#ifdef TARVONEL_FINDER_SSE2
    if (size >= 16) {
        const __m128i comma = _mm_set1_epi8(',');
        auto commas = [&](std::size_t at) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            return std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, comma)))};
        };
        // Sixty-four bytes at a time into one mask; a block that would run past the
        // line is loaded so that it ends where the line ends, its bytes before the
        // block's place shifted out. Every comma of the mask is noted, into room
        // for all of them, and the count cut back to the fields wanted after.
        for (; p < size && n < kFields; p += 64) {
            std::uint64_t bits = 0;
            for (std::size_t k = 0; k < 64 && p + k < size; k += 16) {
                const std::size_t at = std::min(p + k, size - 16);
                bits |= (commas(at) >> (p + k - at)) << k;
            }
            for (; bits != 0; bits &= bits - 1) {
                ends[n++] = static_cast<std::uint32_t>(p + static_cast<std::size_t>(std::countr_zero(bits)));
            }
        }
        n = std::min(n, kFields);
        p = size;
    }
#endif
    for (; n < kFields && p < size; ++p) {
        if (data[p] == ',') ends[n++] = static_cast<std::uint32_t>(p);
    }
    if (n < kFields) ends[n++] = static_cast<std::uint32_t>(size);  // the last field runs to the end
    return static_cast<int>(n);
}

// A head that can stand at the start of a line: not empty, no line end in it.
bool CanStartLine(std::string_view head) {
    return !head.empty() && head.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// What every call begins with.
std::string SharedHead(const std::vector<std::string>& calls) {
    std::string head = calls.front();
    for (const std::string& call : calls) {
        std::size_t n = 0;
        while (n < head.size() && n < call.size() && head[n] == call[n]) ++n;
        head.resize(n);
    }
    return head;
}

// What the lines of the query's calls all begin with, on the skimmer side: the
// calls' common head. Empty when there is none to search for.
std::string CommonHead(const SpotQuery& query) {
    if (query.side != Side::Beacon || query.calls.empty() || query.everyLine) return {};
    std::string head = SharedHead(query.calls);
    return CanStartLine(head) ? head : std::string();
}

// What the lines of the query's calls all hold, on the heard side: the heard
// station is field 6, so its call stands between two commas; with several calls,
// a comma and their common head. Empty when there is none to search for.
std::string HeardNeedle(const SpotQuery& query) {
    if (query.side != Side::Heard || query.calls.empty() || query.everyLine) return {};
    std::string head = SharedHead(query.calls);
    if (query.calls.size() == 1) head += ',';
    const std::string needle = ',' + head;
    return needle.size() > 1 && CanStartLine(needle) ? needle : std::string();
}

std::vector<ShortKey> KeysOf(const std::vector<std::string>& calls) {
    std::vector<ShortKey> keys;
    for (const std::string& call : calls) keys.push_back(ShortKey::Of(call));
    return keys;
}

}  // namespace

std::unique_ptr<CrOrLfLineReader> OpenSpotLines(const SpotInput& input) {
    return std::make_unique<CrOrLfLineReader>(OpenSpotInput(input), CrOrLfLineReader::kLongestSpotLine,
                                              CrOrLfLineReader::kSpotChunk, CrOrLfLineReader::CutLine::Drop);
}

// A new batch has room for the lines of a full one, so that filling it never moves
// what it holds.
std::unique_ptr<SpotLineFinder::Batch> SpotLineFinder::NextBatch() {
    if (std::optional<std::unique_ptr<Batch>> spare = spare_.TryPop()) {
        (*spare)->text.clear();
        (*spare)->lines.clear();
        return std::move(*spare);
    }
    auto batch = std::make_unique<Batch>(batchPieces_);
    batch->text.reserve(kBatchTextRoom);
    batch->lines.reserve(kBatchLines);
    return batch;
}

SpotLineFinder::SpotLineFinder(std::unique_ptr<CrOrLfLineReader> reader, SpotQuery query)
    : reader_(std::move(reader)),
      query_(std::move(query)),
      // A string's room holds its closing NUL too.
      batchPieces_(std::max(kBatchTextRoom + 1, kBatchLines * sizeof(LineEntry)), query_.everyLine ? 0 : 2 * kBatches),
      queue_(kQueuedBatches),
      spare_(kQueuedBatches),
      callKeys_(KeysOf(query_.calls)),
      searcher_(query_.everyLine ? std::jthread() : std::jthread([this](std::stop_token stop) { Search(stop); })) {}

SpotLineFinder::~SpotLineFinder() {
    queue_.GiveUp();
    searcher_.request_stop();
}

void SpotLineFinder::Search(const std::stop_token& stop) {
    auto batch = NextBatch();
    std::uintmax_t handedAt = 0;  // source bytes read when the last batch went over
    std::exception_ptr error;
    try {
        auto take = [&](std::string_view line, int call) {
            LineEntry& entry = batch->lines.emplace_back();
            std::uint32_t ends[kSplitRoom];
            entry.fields = SplitFields(line, ends);
            std::copy(ends, ends + kSplitFields, entry.fieldEnds);
            entry.call = call;
            entry.bytesRead = reader_->BytesRead();
            batch->text += line;
            entry.end = batch->text.size();
            if (batch->text.size() < kBatchText) {
                if (reader_->BytesRead() - handedAt < kBatchSource) return true;
                // A batch handed over for progress's sake waits for no room: while
                // the caller is busy (loading the tables), the search goes on.
                handedAt = reader_->BytesRead();
                if (queue_.TryPush(batch)) batch = NextBatch();
                return true;
            }
            handedAt = reader_->BytesRead();
            return queue_.Push(std::exchange(batch, NextBatch()), stop);
        };
        // Every line the search looks at by itself is checked in full.
        auto look = [&](std::string_view line) {
            if (!sawSpotLine_) sawSpotLine_ = LooksLikeSpotLine(line);
            const int call = MatchingCall(line, query_);
            return call < 0 || take(line, call);
        };
        std::string_view line;
        bool more = true;
        for (std::size_t n = 0; n < kFirstLines && more; ++n) {
            more = reader_->Next(line);
            if (more && !look(line)) return;
        }
        const std::string head = CommonHead(query_);
        const std::string needle = HeardNeedle(query_);
        if (!more) {
        } else if (!head.empty()) {
            while (reader_->NextStartingWith(head, line)) {
                const int call = MatchingCall(line, query_);
                if (call >= 0 && !take(line, call)) return;
            }
        } else if (!needle.empty()) {
            while (reader_->NextContaining(needle, line)) {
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
    if (!batch->lines.empty() && !queue_.Push(std::move(batch), stop)) return;
    queue_.Finish(error);
}

bool SpotLineFinder::NextOfEvery(FoundLine& line) {
    // Read into the line itself: a copy of the view just written costs a stall.
    if (!reader_->Next(line.text)) {
        linesRead_ = reader_->LinesRead();
        nulLine_ = reader_->NulLine();
        return false;
    }
    const std::string_view text = line.text;
    if (!sawSpotLine_) sawSpotLine_ = LooksLikeSpotLine(text);
    line.bytesRead = reader_->BytesRead();
    line.fields = SplitFields(text, ends_);
    line.ends = ends_;
    // The line is split anyway: only a line whose call field may be one of the calls
    // is matched by the rules.
    const ShortKey field = ShortKey::Of(line.Field(CallField(query_.side)));
    const bool candidate = std::find(callKeys_.begin(), callKeys_.end(), field) != callKeys_.end();
    line.call = candidate ? MatchingCall(text, query_) : -1;
    return true;
}

bool SpotLineFinder::Next(FoundLine& line) {
    if (query_.everyLine) return NextOfEvery(line);
    while (!current_ || nextLine_ == current_->lines.size()) {
        std::optional<std::unique_ptr<Batch>> next = queue_.Pop();
        if (!next) return false;
        // The batch read to its end goes back to be filled again, when there is room.
        if (current_) spare_.TryPush(current_);
        current_ = std::move(*next);
        nextLine_ = 0;
    }
    const LineEntry& entry = current_->lines[nextLine_];
    const std::size_t begin = nextLine_ == 0 ? 0 : current_->lines[nextLine_ - 1].end;
    line.text = std::string_view(current_->text.data() + begin, entry.end - begin);
    line.bytesRead = entry.bytesRead;
    line.call = entry.call;
    line.fields = entry.fields;
    line.ends = entry.fieldEnds;
    ++nextLine_;
    return true;
}

}  // namespace tarvonel
