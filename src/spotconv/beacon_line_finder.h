#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/cr_or_lf_line_reader.h"

namespace tarvonel {

// The beacon's lines of one spot text, found on a thread of its own while the caller
// converts the lines found so far: reading (or inflating) and searching the text
// then overlap with the work on each kept line, which on a whole day costs about as
// much again. Lines pass over in batches through a short queue, so memory stays
// flat. The search starts at once, so a caller may start it before loading what
// the conversion needs.
//
// A line is the beacon's when its field 1 equals the beacon call exactly. Line 1 is
// the header and is passed over, unless its field 1 is the beacon call: the RBN's
// files before mid-2010 have no header, and their first spot must not be lost (a real
// header's field 1 is "callsign").
class BeaconLineFinder {
public:
    BeaconLineFinder(std::unique_ptr<CrOrLfLineReader> reader, std::string beaconCall);
    // Stops the search early if the caller gave up, and waits for its thread.
    ~BeaconLineFinder();
    BeaconLineFinder(const BeaconLineFinder&) = delete;
    BeaconLineFinder& operator=(const BeaconLineFinder&) = delete;

    // The next of the beacon's lines, valid until the next call, and the bytes of the
    // source read when it was found. False at the end of the text; raises, after the
    // lines found before it, what reading the text raised.
    bool Next(std::string_view& line, std::uintmax_t& bytesRead);

    // Once Next has returned false: the text's lines, and the line on which a NUL
    // ended it (0 when none did).
    std::size_t LinesRead() const { return current_->linesRead; }
    std::size_t NulLine() const { return current_->nulLine; }

private:
    struct Batch {
        std::string text;                       // the lines, one after another
        std::vector<std::size_t> ends;          // where each line ends in text
        std::vector<std::uintmax_t> bytesRead;  // the source bytes read at each line
        bool last = false;                      // nothing follows; then also:
        std::exception_ptr error;               // what ended the reading, if anything
        std::size_t linesRead = 0;
        std::size_t nulLine = 0;
    };

    void Search(const std::stop_token& stop);
    // False when the caller has stopped the search.
    bool Hand(std::unique_ptr<Batch> batch, const std::stop_token& stop);

    const std::unique_ptr<CrOrLfLineReader> reader_;
    const std::string beaconCall_;
    std::mutex guard_;
    std::condition_variable_any changed_;
    std::deque<std::unique_ptr<Batch>> ready_;
    std::unique_ptr<Batch> current_;  // the batch the caller is taking lines from
    std::size_t nextLine_ = 0;
    std::jthread searcher_;  // last: it starts once everything above is in place
};

}  // namespace tarvonel
