/*
 * Cuts the partner's text out of a spot line and remembers the fix found for it. LocatePartner
 * asks the tables only for a text it has not yet met under that call. It changes answers_ and
 * nextId_ without a lock, so an index must not be shared between threads.
 */
#include "bearing_index.h"

namespace tarvonel {

// The text that decides a partner's answer. A call holds no comma, so the two part
// again at the first one.
std::string_view PartnerFields(std::string_view spotLine, Side side) {
    std::size_t start = 0;
    for (int field = 1; field < PartnerField(side); ++field) {
        start = spotLine.find(',', start);
        if (start == std::string_view::npos) return {};
        ++start;
    }
    std::size_t end = spotLine.find(',', start);
    // The first comma ends the call and the second the prefix: "Q1ABC,Q,7000" read from 0 gives
    // "Q1ABC,Q". A line that stops sooner gives its rest.
    if (end != std::string_view::npos) end = spotLine.find(',', end + 1);
    return spotLine.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

BearingIndex::BearingIndex(const BearingTables& tables) : tables_(tables), answers_(tables.Calls()) {}

// ownTables_ is declared before tables_, so the tables exist when the reference binds to them.
BearingIndex::BearingIndex(std::string ownCall, std::string_view refGrid, const LineList& skimList,
                           const LineList& countryList)
    : ownTables_(std::make_unique<BearingTables>(std::vector<std::string>{std::move(ownCall)}, refGrid, skimList,
                                                 countryList)),
      tables_(*ownTables_),
      answers_(1) {}

const PartnerFix& BearingIndex::LocatePartner(std::string_view fields, std::size_t call) {
    Answers& answers = answers_[call];
    if (const auto known = answers.find(fields); known != answers.end()) return known->second;
    PartnerFix fix = tables_.Find(call, fields);
    // Numbered after Find, so a lookup that throws uses up no id.
    fix.id = nextId_++;
    // An unordered_map does not move its elements when it grows, so references given out earlier
    // stay valid.
    return answers.emplace(std::string(fields), std::move(fix)).first->second;
}

}  // namespace tarvonel
