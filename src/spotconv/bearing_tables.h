#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/line_list.h"
#include "geodesy/bearing.h"
#include "geodesy/locator.h"
#include "spotconv/skim_key_table.h"

namespace tarvonel {

// Where a partner's bearing came from, and the point it was taken to.
struct PartnerFix {
    // Skim: the partner's own skim line (its exact call); SkimPrefix: another skim
    // line, found by a head of its call or its prefix, so the point is another
    // station's; Country: its country's point.
    enum class Source { None, Skim, SkimPrefix, Country };

    PartnerFix() = default;
    // The degree is read from the text here, once, for every sink that counts by it.
    PartnerFix(Source from, std::string bearingText, std::optional<LatLon> point, std::uint32_t partnerId = 0)
        : source(from), bearing(std::move(bearingText)), position(point), degree(DegreeOf(bearing)), id(partnerId) {}

    Source source = Source::None;
    std::string bearing;             // whole degrees as text, as written out; empty when none is found
    std::optional<LatLon> position;  // the skim line's square, or the country's point
    int degree = kNoBearing;         // the bearing as DegreeOf reads it: 0 to 359, or kNoBearing
    // The partner's number among those one reader met, from 0: the same partner (its
    // call and prefix, for the same call of the query) keeps it through an input, so
    // that a sink counting partners needs no text.
    std::uint32_t id = 0;
};

// How a position was found, as tables and pictures say it: "skim", "skim-prefix",
// "country", or "none".
std::string_view SourceName(PartnerFix::Source source);

// The partner bearing of a kept spot line (its partner call and prefix), for each
// call of a query: five searches through the skim table, from the exact call to
// looser prefix matches, then the country table; the first line, in list order, that
// yields a non-empty bearing wins. An empty skim table finds nothing at all.
//
// The skim searches are answered from a hash table of each step's keys, mapping each
// to the first line, in list order, that the step would stop at; the country search
// is a binary search of the sorted country list. The tables are built once for a
// run and then only read, so every reading thread shares them; the lists must not
// change while they are in use.
class BearingTables {
public:
    // `calls`: the query's calls. A skim line for the call a lookup is made for never
    // gives a bearing (the four-space rule), on either side, so each call has its own
    // key table.
    BearingTables(const std::vector<std::string>& calls, std::string_view refGrid, const LineList& skimList,
                  const LineList& countryList);

    std::size_t Calls() const { return keys_.size(); }
    // The fix of the partner `callAndPrefix` (PartnerFields) for the query's call
    // `call`, its id left 0. Raises the conversion error for a country line that does
    // not read, or a fault of the bearing formula.
    PartnerFix Find(std::size_t call, std::string_view callAndPrefix) const;

private:
    using Step = SkimKeyTable::Step;
    static constexpr std::uint32_t kNone = SkimKeyTable::kNone;
    struct Found {
        PartnerFix::Source source = PartnerFix::Source::None;
        std::uint32_t line = kNone;
    };

    SkimKeyTable KeysFor(std::string_view ownCall) const;
    // An empty key never matches, but at the exact-call step.
    static std::uint32_t FindKey(const SkimKeyTable& keys, Step step, std::string_view key);
    // The first line among the step's keys for the 1- to 4-character heads of text.
    static std::uint32_t FirstForHeads(const SkimKeyTable& keys, Step step, std::string_view text);
    // The first country line, in list order, whose call prefix begins with `prefix`.
    std::uint32_t FindCountry(std::string_view prefix) const;
    Found FindLine(const SkimKeyTable& keys, std::string_view partner, std::string_view prefix) const;
    PartnerFix FixAt(Found found) const;

    LatLon reference_;
    const LineList& skim_;
    const LineList& country_;
    std::vector<std::string_view> skimBearings_;
    std::vector<SkimKeyTable> keys_;  // by call
};

}  // namespace tarvonel
