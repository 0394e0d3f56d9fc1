#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/line_list.h"
#include "spotconv/bearing_tables.h"
#include "spotconv/spot_query.h"

namespace tarvonel {

// The partner's call and prefix in a spot line, with the comma between them
// ("call,prefix"): fields 6 and 7 on the skimmer side, fields 1 and 2 (the skimmer)
// on the heard side. Empty when the line has no such fields.
std::string_view PartnerFields(std::string_view spotLine, Side side);

// The partner lookups of one reading thread: the run's BearingTables, and every
// answer they gave so far. A day repeats the same partners many times, so each
// answer is kept by its call of the query and its partner and prefix, and a repeated
// spot costs one hash look-up. Answers stay where they are for as long as the index
// lives, and each has an id (PartnerFix::id) of its own among all of them.
class BearingIndex {
public:
    explicit BearingIndex(const BearingTables& tables);
    // An index with tables of its own, for the one call `ownCall`.
    BearingIndex(std::string ownCall, std::string_view refGrid, const LineList& skimList,
                 const LineList& countryList);
    BearingIndex(const BearingIndex&) = delete;
    BearingIndex& operator=(const BearingIndex&) = delete;

    // The partner of `callAndPrefix` (PartnerFields) for the query's call `call`: its
    // bearing with its source and position. A country line that does not read raises
    // here, before anything is kept, so it is raised again each time it is reached.
    const PartnerFix& LocatePartner(std::string_view callAndPrefix, std::size_t call = 0);
    // The same for the skimmer side's partner of a spot line (fields 6 and 7).
    const PartnerFix& Locate(std::string_view spotLine) { return LocatePartner(PartnerFields(spotLine, Side::Beacon)); }
    // The bearing text only: what the conversion appends.
    std::string Lookup(std::string_view spotLine) { return Locate(spotLine).bearing; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Answers = std::unordered_map<std::string, PartnerFix, Hash, std::equal_to<>>;

    std::unique_ptr<BearingTables> ownTables_;  // only for an index made for one call
    const BearingTables& tables_;
    std::vector<Answers> answers_;  // by call, by the line's "call,prefix"
    std::uint32_t nextId_ = 0;
};

}  // namespace tarvonel
