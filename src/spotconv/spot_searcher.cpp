#include "spot_searcher.h"

#include <algorithm>

#include "spotconv/spot_fields.h"

namespace tarvonel {

namespace {

// Lines read one by one at the start, before any faster search: enough to tell
// whether the text holds RBN spot lines at all.
constexpr std::size_t kFirstLines = 16;
// Source bytes between progress reports of a query for every line.
constexpr std::uintmax_t kProgressStep = 1 << 20;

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

std::vector<RepeatedFixes> FixesByCall(BearingIndex& partners, std::size_t calls) {
    std::vector<RepeatedFixes> fixes;
    for (std::size_t call = 0; call < calls; ++call) fixes.emplace_back(partners, call);
    return fixes;
}

std::vector<ShortKey> KeysOf(const std::vector<std::string>& calls) {
    std::vector<ShortKey> keys;
    for (const std::string& call : calls) keys.push_back(ShortKey::Of(call));
    return keys;
}

}  // namespace

SpotSearcher::SpotSearcher(const SpotQuery& query, const BearingTables& tables)
    : query_(query),
      head_(CommonHead(query)),
      needle_(HeardNeedle(query)),
      callKeys_(KeysOf(query.calls)),
      partners_(tables),
      skimmers_(partners_),
      partnerFixes_(FixesByCall(partners_, query.calls.size())),
      keptPerCall_(query.calls.size(), 0) {}

SearchResult SpotSearcher::Search(LineSource& source, SpotSink& sink, const std::stop_token& cancel,
                                  const std::function<void(std::uintmax_t)>& progress) {
    Pass pass{source, sink, cancel, progress, {}};
    try {
        if (query_.everyLine) {
            ReadEveryLine(pass);
        } else {
            FindSpots(pass);
        }
    } catch (...) {
        // A zip member whose check fails at its end was read whole: say how much.
        lastCounts_ = pass.result.counts;
        lastCounts_.linesRead = source.LinesRead();
        throw;
    }
    pass.result.counts.linesRead = source.LinesRead();
    pass.result.nulLine = source.NulLine();
    lastCounts_ = pass.result.counts;
    return pass.result;
}

void SpotSearcher::FindSpots(Pass& pass) {
    std::string_view line;
    for (std::size_t n = 0; n < kFirstLines; ++n) {
        if (!pass.source.Next(line)) return;
        Look(pass, line);
    }
    if (!head_.empty()) {
        while (pass.source.NextStartingWith(head_, line)) KeepIfSpot(pass, line);
    } else if (!needle_.empty()) {
        while (pass.source.NextContaining(needle_, line)) KeepIfSpot(pass, line);
    } else {
        while (pass.source.Next(line)) Look(pass, line);
    }
}

void SpotSearcher::Look(Pass& pass, std::string_view line) {
    if (!pass.result.sawSpotLine) pass.result.sawSpotLine = LooksLikeSpotLine(line);
    KeepIfSpot(pass, line);
}

void SpotSearcher::KeepIfSpot(Pass& pass, std::string_view line) {
    const int call = MatchingCall(line, query_);
    if (call >= 0) Keep(pass, line, call);
}

void SpotSearcher::Keep(Pass& pass, std::string_view line, int call) {
    if (pass.cancel.stop_requested()) throw SearchCancelled{};
    fields_.Split(line);
    HandOn(pass, line, call, times_.Read(fields_.Field(11)));
}

void SpotSearcher::HandOn(Pass& pass, std::string_view line, int call, std::int64_t time) {
    const Side side = query_.side;
    const auto index = static_cast<std::size_t>(call);
    const PartnerFix& fix = partnerFixes_[index].Locate(fields_.FieldPair(PartnerField(side)));
    ++pass.result.counts.kept;
    ++keptPerCall_[index];
    if (!fix.bearing.empty()) ++pass.result.counts.bearings;
    const std::uintmax_t bytesRead = pass.source.BytesRead();
    pass.sink.Keep(KeptSpot{line, call, fields_.Field(5), fields_.Field(PartnerField(side)),
                            SpotSnr(fields_.Field(10)), TimeOrNone(time), fix, bytesRead});
    pass.progress(bytesRead);
}

void SpotSearcher::ReadEveryLine(Pass& pass) {
    std::uintmax_t reported = 0;  // bytes read at the last progress report
    std::string_view line;
    while (pass.source.Next(line)) {
        if (pass.cancel.stop_requested()) throw SearchCancelled{};
        if (!pass.result.sawSpotLine) pass.result.sawSpotLine = LooksLikeSpotLine(line);
        fields_.Split(line);
        const std::int64_t time = times_.Read(fields_.Field(11));
        pass.sink.Listen(ListeningLine{fields_.Field(1), fields_.Field(5), TimeOrNone(time),
                                       skimmers_.Locate(fields_.FieldPair(PartnerField(Side::Heard)))});
        // Progress moves with the lines read, however rare the call is.
        if (const std::uintmax_t bytes = pass.source.BytesRead(); bytes - reported >= kProgressStep) {
            pass.progress(reported = bytes);
        }
        // The line is split anyway: only a line whose call field may be one of the
        // calls is matched by the rules.
        const ShortKey field = ShortKey::Of(fields_.Field(CallField(query_.side)));
        if (std::find(callKeys_.begin(), callKeys_.end(), field) == callKeys_.end()) continue;
        const int call = MatchingCall(line, query_);
        if (call >= 0) HandOn(pass, line, call, time);
    }
}

}  // namespace tarvonel
