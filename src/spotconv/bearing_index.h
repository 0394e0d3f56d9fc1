#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/line_list.h"
#include "common/piece_block.h"
#include "geodesy/locator.h"
#include "spotconv/skim_key_table.h"
#include "spotconv/spot_query.h"

namespace tarvonel {

// Where a partner's bearing came from, and the point it was taken to.
struct PartnerFix {
    enum class Source { None, Skim, Country };
    Source source = Source::None;
    std::string bearing;            // whole degrees as text; empty when none is found
    std::optional<LatLon> position;  // the skim line's square, or the country's point
};

// The partner's call and prefix in a spot line, with the comma between them
// ("call,prefix"): fields 6 and 7 on the skimmer side, fields 1 and 2 (the skimmer)
// on the heard side. Empty when the line has no such fields.
std::string_view PartnerFields(std::string_view spotLine, Side side);

// The partner bearing of a kept spot line (its partner call and prefix): five searches through the skim table, from the exact call to looser
// prefix matches, then the country table; the first line, in list order, that
// yields a non-empty bearing wins. An empty skim table finds nothing at all.
//
// The skim searches are answered from a hash table built once per run, mapping each
// step's keys to the first line, in list order, that the step would stop at; the
// country search is a binary search of the sorted country list. A day repeats the
// same partners many times, so each answer is kept by its partner and prefix, and a
// repeated spot costs one hash look-up. The lists must not change while the index is
// in use.
class BearingIndex {
public:
    // `ownCall` is the query's call: a skim line for it never gives a bearing (the
    // four-space rule), on either side.
    BearingIndex(std::string ownCall, std::string_view refGrid, const LineList& skimList,
                 const LineList& countryList);

    // The partner of `callAndPrefix` (PartnerFields): its bearing with its source and
    // position; valid as long as the index.
    const PartnerFix& LocatePartner(std::string_view callAndPrefix);
    // The same for the skimmer side's partner of a spot line (fields 6 and 7).
    const PartnerFix& Locate(std::string_view spotLine) { return LocatePartner(PartnerFields(spotLine, Side::Beacon)); }
    // The bearing text only: what the conversion appends.
    std::string Lookup(std::string_view spotLine) { return Locate(spotLine).bearing; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Step = SkimKeyTable::Step;
    static constexpr std::uint32_t kNone = SkimKeyTable::kNone;
    struct Found {
        PartnerFix::Source source = PartnerFix::Source::None;
        std::uint32_t line = kNone;
    };

    // An empty key never matches, but at the exact-call step.
    void Note(Step step, std::string_view key, std::uint32_t line);
    std::uint32_t Find(Step step, std::string_view key) const;
    // The first line among the step's keys for the 1- to 4-character heads of text.
    std::uint32_t FirstForHeads(Step step, std::string_view text) const;
    // The first country line, in list order, whose call prefix begins with `prefix`.
    std::uint32_t FindCountry(std::string_view prefix) const;
    Found FindLine(std::string_view partner, std::string_view prefix) const;
    PartnerFix FixAt(Found found) const;

    std::string ownCall_;
    LatLon reference_;
    const LineList& skim_;
    const LineList& country_;
    std::vector<std::string_view> skimBearings_;
    SkimKeyTable keys_;
    // The answers' memory: one large block while it lasts, then the heap. Each answer
    // was a heap node of its own, and every few dozen of them a fresh page and its
    // fault (the generated day's 17,346 partners: half of its page faults). Apart, so
    // that the index can move.
    struct AnswerMemory {
        AnswerMemory();
        PieceBlock block;  // one piece, the whole block
        std::pmr::monotonic_buffer_resource resource;
    };
    std::unique_ptr<AnswerMemory> answerMemory_;
    // Answers so far, by the spot's fields 6 and 7 as they stand in the line ("call,prefix").
    std::pmr::unordered_map<std::string, PartnerFix, Hash, std::equal_to<>> answers_;
};

}  // namespace tarvonel
