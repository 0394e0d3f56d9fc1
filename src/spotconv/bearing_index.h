#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/line_list.h"
#include "geodesy/locator.h"

namespace tarvonel {

// Where a partner's bearing came from, and the point it was taken to.
struct PartnerFix {
    enum class Source { None, Skim, Country };
    Source source = Source::None;
    std::string bearing;            // whole degrees as text; empty when none is found
    std::optional<LatLon> position;  // the skim line's square, or the country's point
};

// The partner bearing of a kept spot line (field 6 the partner, field 7 its
// prefix): five searches through the skim table, from the exact call to looser
// prefix matches, then the country table; the first line, in list order, that
// yields a non-empty bearing wins. An empty skim table finds nothing at all.
//
// Each search is answered from a hash table built once per run, which maps a key to
// the first line, in list order, that the search step would stop at, instead of up
// to six passes over the lists per spot line. The lists must not change while the
// index is in use.
class BearingIndex {
public:
    BearingIndex(std::string beaconCall, std::string_view refGrid, const LineList& skimList,
                 const LineList& countryList);

    // The bearing text only: what the conversion appends.
    std::string Lookup(std::string_view spotLine);
    // The bearing with its source and position.
    PartnerFix Locate(std::string_view spotLine);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>>;
    static constexpr std::uint32_t kNone = UINT32_MAX;
    struct Found {
        PartnerFix::Source source = PartnerFix::Source::None;
        std::uint32_t line = kNone;
    };
    struct CountryFix {
        LatLon position;
        std::string bearing;
    };

    static void Note(Table& table, std::string_view key, std::uint32_t line);
    static std::uint32_t Find(const Table& table, std::string_view key);
    // The first line among the table's entries for the 1- to 4-character heads of text.
    static std::uint32_t FirstForHeads(const Table& table, std::string_view text);
    Found FindLine(std::string_view spotLine) const;
    const CountryFix& CountryAt(std::uint32_t line);

    std::string beaconCall_;
    LatLon reference_;
    const std::vector<std::string>& skim_;
    const std::vector<std::string>& country_;
    std::vector<std::string_view> skimBearings_;
    Table exactCall_, head3_, head2_, head3Prefixes_, digitRuleKeys_, countryPrefixes_;
    std::vector<std::optional<CountryFix>> countryFixes_;  // computed on first use
};

}  // namespace tarvonel
