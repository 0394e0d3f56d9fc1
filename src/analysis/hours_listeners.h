#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/band_book.h"
#include "spotconv/bearing_tables.h"

namespace tarvonel {

// Who listened in each UTC hour of each day on each band: a set of listener numbers
// per (day, hour, band), kept as bits. A day of the RBN has a few hundred skimmers,
// so one set is a few dozen bytes, and the sets grow with the days read, not with
// the lines. The lines of a day come in time order: the sets of the hour at hand
// are found without a search.
class HourListeners {
public:
    using Bits = std::vector<std::uint64_t>;
    struct Key {
        std::int64_t day = 0;  // days since 1970
        int hour = 0;          // 0..23 UTC
        BandBook::Id band = 0;

        auto operator<=>(const Key&) const = default;
    };

    void Add(std::int64_t day, int hour, BandBook::Id band, std::uint32_t listener) {
        Bits* set = day == day_ && hour == hour_ && band < hourSets_.size() ? hourSets_[band] : nullptr;
        if (set == nullptr) set = &SetOf(Key{day, hour, band});
        const std::size_t word = listener / 64;
        if (word >= set->size()) set->resize(word + 1, 0);
        (*set)[word] |= std::uint64_t{1} << (listener % 64);
    }
    // Takes in the other's sets, their bands and listeners renumbered by the maps.
    void Merge(const HourListeners& other, const std::vector<BandBook::Id>& bands,
               const std::vector<std::uint32_t>& listeners);

    // By day, then hour, then band.
    const std::map<Key, Bits>& Sets() const { return sets_; }

private:
    Bits& SetOf(const Key& key);

    std::map<Key, Bits> sets_;
    // The sets of the hour at hand, by band (null: not looked up yet).
    std::int64_t day_ = -1;
    int hour_ = -1;
    std::vector<Bits*> hourSets_;
};

// The listener of each skimmer fix the road handed on, by the fix's id: the road
// hands one skimmer's lines the same fix, whose id stands for its call and prefix,
// so a line's listener is found by one index, without hashing its call.
class FixListeners {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // The listener noted for this fix, or kNone.
    std::uint32_t Find(const PartnerFix& fix) const { return fix.id < byId_.size() ? byId_[fix.id] : kNone; }
    void Note(const PartnerFix& fix, std::uint32_t listener) {
        if (fix.id >= byId_.size()) byId_.resize(std::size_t{fix.id} + 1, kNone);
        byId_[fix.id] = listener;
    }

private:
    std::vector<std::uint32_t> byId_;  // ids are small: one a partner the reading thread met
};

// Calls `visit(listener)` for each number in the set.
template <typename Visit>
void ForEachListener(const HourListeners::Bits& bits, Visit&& visit) {
    for (std::size_t word = 0; word < bits.size(); ++word) {
        for (std::uint64_t rest = bits[word]; rest != 0; rest &= rest - 1) {
            visit(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(rest))));
        }
    }
}

}  // namespace tarvonel
