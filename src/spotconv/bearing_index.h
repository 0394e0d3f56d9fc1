#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/line_list.h"

namespace tarvonel {

// LookupBearing for one conversion run, answered from hash tables built once over
// the skim and country lists instead of up to six passes per spot line. Each table
// maps a key to the first line, in list order, that the matching search step would
// stop at, so every answer is the one the sequential search gives. The lists must
// not change while the index is in use.
class BearingIndex {
public:
    BearingIndex(std::string beaconCall, std::string refGrid, const LineList& skimList,
                 const LineList& countryList);

    std::string Lookup(std::string_view spotLine);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>>;
    static constexpr std::uint32_t kNone = UINT32_MAX;

    static void Note(Table& table, std::string_view key, std::uint32_t line);
    static std::uint32_t Find(const Table& table, std::string_view key);
    // The first line among the table's entries for the 1- to 4-character heads of text.
    static std::uint32_t FirstForHeads(const Table& table, std::string_view text);
    std::string CountryBearingAt(std::uint32_t line);

    std::string beaconCall_;
    std::string refGrid_;
    const std::vector<std::string>& skim_;
    const std::vector<std::string>& country_;
    std::vector<std::string_view> skimBearings_;
    Table exactCall_, head3_, head2_, head3Prefixes_, digitRuleKeys_, countryPrefixes_;
    std::vector<std::optional<std::string>> countryBearings_;  // computed on first use
};

}  // namespace tarvonel
