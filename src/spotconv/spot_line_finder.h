#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/bounded_queue.h"
#include "common/cr_or_lf_line_reader.h"
#include "common/piece_block.h"
#include "spotconv/short_key.h"
#include "spotconv/spot_query.h"
#include "spotinput/spot_input.h"

namespace tarvonel {

// The lines of a spot input, as every reading of one takes them: a line that a NUL
// cuts short is counted but never given (CrOrLfLineReader::CutLine::Drop).
std::unique_ptr<CrOrLfLineReader> OpenSpotLines(const SpotInput& input);

// The fields of a found line that are split for the caller: the sinks read 1 to 11.
inline constexpr int kSplitFields = 11;
// Room for the ends of a line's fields as the finder splits it: every comma of 64
// bytes at a time is noted, unchecked, and only the first kSplitFields kept.
inline constexpr std::size_t kSplitRoom = kSplitFields + 64;

// A line the finder hands on: a spot of one of the query's calls, or, when the
// query asks for every line, any line.
struct FoundLine {
    std::string_view text;    // without its line end; valid until the next call
    int call = -1;            // index of the query's call the line is a spot of; -1: none
    std::uintmax_t bytesRead = 0;  // bytes of the source read when it was found
    // Its first kSplitFields fields, split by the finder: `fields` of them are in the
    // line, and `ends[i]` is where field i + 1 ends in `text`.
    int fields = 0;
    const std::uint32_t* ends = nullptr;

    // Field n, 1 to kSplitFields; the last field the line has runs to its end, and
    // a field it does not have is empty.
    std::string_view Field(int n) const {
        if (n > fields) return {};
        const std::size_t from = n == 1 ? 0 : ends[n - 2] + 1;
        return std::string_view(text.data() + from, ends[n - 1] - from);
    }
};

// The lines of one spot text that a query keeps, found on a thread of its own while
// the caller works on the lines found so far: reading (or inflating) and searching
// the text then overlap with the work on each kept line. Lines pass over in batches
// through a short queue, so memory stays flat. The search starts at once, so a
// caller may start it before loading what it needs.
//
// A query for every line is read on the caller's thread instead, a line at a time
// as the caller asks: every line is worked on, and copying each one over to another
// thread would cost as much as the work (and more than a second thread gives back
// where the cores are shared).
//
// Line 1 is the header, but it is kept when it is a spot of a call: the RBN's files
// before mid-2010 have no header, and their first spot must not be lost (a real
// header's field 1 is "callsign", its field 6 "dx").
class SpotLineFinder {
public:
    SpotLineFinder(std::unique_ptr<CrOrLfLineReader> reader, SpotQuery query);
    // Stops the search early if the caller gave up, and waits for its thread.
    ~SpotLineFinder();
    SpotLineFinder(const SpotLineFinder&) = delete;
    SpotLineFinder& operator=(const SpotLineFinder&) = delete;

    // The next line; false at the end of the text. Raises, after the lines found
    // before it, what reading the text raised.
    bool Next(FoundLine& line);

    // Once Next has returned false: the text's lines, the line on which a NUL ended
    // it (0 when none did), and whether any line looked like an RBN spot line (of
    // the lines the search looked at: the first ones, and every line when it went
    // line by line).
    std::size_t LinesRead() const { return linesRead_; }
    std::size_t NulLine() const { return nulLine_; }
    bool SawSpotLine() const { return sawSpotLine_; }

private:
    struct LineEntry {
        std::uintmax_t bytesRead = 0;  // the source bytes read at the line
        std::size_t end = 0;           // where the line ends in the batch's text
        int call = -1;
        int fields = 0;
        std::uint32_t fieldEnds[kSplitFields];  // in the line
    };
    struct Batch {
        explicit Batch(PieceBlock& pieces) : text(PieceAllocator<char>(pieces)), lines(PieceAllocator<LineEntry>(pieces)) {}
        std::basic_string<char, std::char_traits<char>, PieceAllocator<char>> text;  // the lines, one after another
        std::vector<LineEntry, PieceAllocator<LineEntry>> lines;
    };

    // A batch handed back by the caller, emptied, or a new one.
    std::unique_ptr<Batch> NextBatch();
    void Search(const std::stop_token& stop);
    bool NextOfEvery(FoundLine& line);

    const std::unique_ptr<CrOrLfLineReader> reader_;
    const SpotQuery query_;
    PieceBlock batchPieces_;  // the batches' text and lines; before them, so it outlives them
    BoundedQueue<std::unique_ptr<Batch>> queue_;
    // Batches the caller is done with, for the search to fill again: their memory is
    // then written once, not once per batch.
    BoundedQueue<std::unique_ptr<Batch>> spare_;
    std::unique_ptr<Batch> current_;  // the batch the caller is taking lines from
    std::size_t nextLine_ = 0;
    // Written by the search before it finishes the queue, read after the end.
    std::size_t linesRead_ = 0;
    std::size_t nulLine_ = 0;
    bool sawSpotLine_ = false;
    std::uint32_t ends_[kSplitRoom] = {};  // of the line read last, for a query for every line
    const std::vector<ShortKey> callKeys_;   // of the query's calls
    std::jthread searcher_;  // last: it starts once everything above is in place
};

}  // namespace tarvonel
