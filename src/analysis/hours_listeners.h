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

// A set of listener numbers, kept as the 64-bit words of a bitset that hold a
// listener, each with its place, in order of place. A day's few hundred skimmers
// fill a few words, as a plain bitset would; but a set costs what it holds, not the
// highest number met, so sets of listeners numbered far apart (a long input of one
// skimmer an hour) stay small.
class ListenerSet {
public:
    void Add(std::uint32_t listener) {
        const std::uint32_t place = listener / 64;
        const std::uint64_t bit = std::uint64_t{1} << (listener % 64);
        // A day's few hundred skimmers fill a few words: a look along them, inlined,
        // beats a search; a wide set is searched.
        if (words_.size() <= kShortSet) {
            for (Word& word : words_) {
                if (word.place == place) {
                    word.bits |= bit;
                    return;
                }
            }
        }
        AddAt(place, bit);
    }
    void Unite(const ListenerSet& other);
    // The set of the numbers given, in any order, repeats allowed.
    static ListenerSet Of(std::vector<std::uint32_t> listeners);

    // Calls `visit(listener)` for each number in the set, in increasing order.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (const Word& word : words_) {
            for (std::uint64_t rest = word.bits; rest != 0; rest &= rest - 1) {
                visit(word.place * 64 + static_cast<std::uint32_t>(std::countr_zero(rest)));
            }
        }
    }
    bool Empty() const { return words_.empty(); }

private:
    struct Word {
        std::uint32_t place = 0;  // the word's listeners are place * 64 to place * 64 + 63
        std::uint64_t bits = 0;
    };
    static constexpr std::size_t kShortSet = 8;
    void AddAt(std::uint32_t place, std::uint64_t bit);

    std::vector<Word> words_;  // by place, none empty
};

// Who listened in each UTC hour of each day on each band: a set of listener numbers
// per (day, hour, band). A day of the RBN has a few hundred skimmers, so one set is
// a few dozen bytes, and the sets grow with the (set, listener) pairs met, not with
// the lines. The lines of a day come in time order: the sets of the hour at hand
// are found without a search.
class HourListeners {
public:
    using Set = ListenerSet;
    struct Key {
        std::int64_t day = 0;  // days since 1970
        int hour = 0;          // 0..23 UTC
        BandBook::Id band = 0;

        auto operator<=>(const Key&) const = default;
    };

    void Add(std::int64_t day, int hour, BandBook::Id band, std::uint32_t listener) {
        Set* set = day == day_ && hour == hour_ && band < hourSets_.size() ? hourSets_[band] : nullptr;
        if (set == nullptr) set = &SetOf(Key{day, hour, band});
        set->Add(listener);
    }
    // Takes in the other's sets, their bands and listeners renumbered by the maps.
    void Merge(const HourListeners& other, const std::vector<BandBook::Id>& bands,
               const std::vector<std::uint32_t>& listeners);

    // By day, then hour, then band.
    const std::map<Key, Set>& Sets() const { return sets_; }

private:
    Set& SetOf(const Key& key);

    std::map<Key, Set> sets_;
    // The sets of the hour at hand, by band (null: not looked up yet).
    std::int64_t day_ = -1;
    int hour_ = -1;
    std::vector<Set*> hourSets_;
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

}  // namespace tarvonel
