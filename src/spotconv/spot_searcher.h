#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_source.h"
#include "spotconv/bearing_index.h"
#include "spotconv/repeat_readers.h"
#include "spotconv/short_key.h"
#include "spotconv/spot_query.h"
#include "spotconv/spot_sink.h"
#include "spotconv/split_fields.h"

namespace tarvonel {

// What a search found besides what it handed to the sink.
struct SearchResult {
    ConversionCounts counts;
    std::size_t nulLine = 0;   // the line on which a NUL ended the text; 0 when none did
    bool sawSpotLine = false;  // a line it looked at in full looked like an RBN spot line
};

// Raised out of Search when the run was cancelled.
struct SearchCancelled {};

// Reads one source after another on the calling thread, and for each line finds
// whether it is a spot of one of the query's calls; each kept line is split, its
// partner located, and handed on with its values to the source's sink. The searcher
// keeps its buffers and its partners' answers from one source to the next, so one
// searcher serves all the inputs a thread reads.
//
// Line 1 is the header, but it is kept when it is a spot of a call: the RBN's files
// before mid-2010 have no header, and their first spot must not be lost (a real
// header's field 1 is "callsign", its field 6 "dx").
//
// Lines are searched for the calls' common head on the skimmer side (and for
// ",CALL," on the heard side) without a look at each line; only the first lines are
// read one by one, enough to tell whether the text holds RBN spot lines at all. A
// query for every line looks at each line in full.
class SpotSearcher {
public:
    SpotSearcher(const SpotQuery& query, const BearingTables& tables);
    SpotSearcher(const SpotSearcher&) = delete;
    SpotSearcher& operator=(const SpotSearcher&) = delete;

    // Reads `source` to its end into `sink`, calling `progress` with the source's
    // bytes read, growing, at each kept line and now and then between. Raises what
    // reading or the sink raises, and SearchCancelled once `cancel` is requested.
    SearchResult Search(LineSource& source, SpotSink& sink, const std::stop_token& cancel,
                        const std::function<void(std::uintmax_t)>& progress);

    // The lines kept for each of the query's calls by every search so far.
    const std::vector<std::size_t>& KeptPerCall() const { return keptPerCall_; }
    // The counts of the last search as far as it went: of the whole source when it
    // returned, of what was read and kept before the failure when it raised.
    const ConversionCounts& LastCounts() const { return lastCounts_; }

private:
    // The state of one search.
    struct Pass {
        LineSource& source;
        SpotSink& sink;
        const std::stop_token& cancel;
        const std::function<void(std::uintmax_t)>& progress;
        SearchResult result;
    };

    void FindSpots(Pass& pass);
    void ReadEveryLine(Pass& pass);
    // A line of the first ones, or of a text that cannot be searched faster: looked at in full.
    void Look(Pass& pass, std::string_view line);
    void KeepIfSpot(Pass& pass, std::string_view line);
    // Splits and keeps a line that is a spot of call `call`.
    void Keep(Pass& pass, std::string_view line, int call);
    // Hands on the split line as a spot of `call`, its time read already.
    void HandOn(Pass& pass, std::string_view line, int call, std::int64_t time);

    const SpotQuery& query_;
    const std::string head_;    // what the calls' lines begin with; empty: none to search for
    const std::string needle_;  // what the calls' lines hold on the heard side; empty: none
    const std::vector<ShortKey> callKeys_;
    BearingIndex partners_;
    RepeatedFixes skimmers_;  // the heard side's answers, for a query for every line
    std::vector<RepeatedFixes> partnerFixes_;  // by call, the partners' answers of kept lines
    SpotTimeReader times_;
    SplitFields fields_;  // of the line at hand
    std::vector<std::size_t> keptPerCall_;
    ConversionCounts lastCounts_;
};

}  // namespace tarvonel
