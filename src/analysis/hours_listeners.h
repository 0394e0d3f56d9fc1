#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/band_book.h"
#include "spotconv/bearing_index.h"
#include "spotconv/short_key.h"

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

// The listener of each skimmer fix the road handed on, by the fix's address and
// the call: the road hands one skimmer's lines the same fix, unchanged for as long
// as the input is read, so a line's listener is found without hashing its call or
// reading the fix (which stands elsewhere in memory, and costs a cache miss). The
// call is checked, so one fix handed on for several calls finds each its own.
class FixListeners {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    FixListeners() : slots_(std::size_t{1} << bits_) {}

    // The listener noted for this fix and call, or kNone.
    std::uint32_t Find(const PartnerFix& fix, std::string_view call) const {
        const std::uint64_t hash = HashOf(&fix);
        const auto tag = static_cast<std::uint32_t>(hash);
        const ShortKey key = ShortKey::Of(call);
        for (std::size_t at = hash >> (64 - bits_);; at = (at + 1) & (slots_.size() - 1)) {
            const Slot slot = slots_[at];
            if (slot.entry == kNone) return kNone;
            if (slot.tag != tag) continue;
            const Entry& entry = entries_[slot.entry];
            if (entry.fix == &fix && entry.call == key && (key.size <= ShortKey::kExact || entry.longCall == call)) {
                return entry.listener;
            }
        }
    }
    void Note(const PartnerFix& fix, std::string_view call, std::uint32_t listener);

private:
    // Eight bytes, so that the slots of a day's skimmers stay in the nearest cache;
    // the entries stand apart, read when the hash's low bits match.
    struct Slot {
        std::uint32_t tag = 0;  // the hash's low 32 bits
        std::uint32_t entry = kNone;
    };
    struct Entry {
        const PartnerFix* fix = nullptr;
        ShortKey call;
        std::uint32_t listener = kNone;
        std::string longCall;  // only when longer than ShortKey::kExact
    };

    static std::uint64_t HashOf(const PartnerFix* fix) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(fix)) * 0x9E3779B97F4A7C15ull;
    }
    void Place(std::uint64_t hash, std::uint32_t entry);

    int bits_ = 10;
    std::vector<Slot> slots_;  // at most a quarter used: a second look costs more than the room
    std::vector<Entry> entries_;
};

}  // namespace tarvonel
