/*
 * Keeps sets of listener numbers as sorted bitset words, one set for each day, hour and band.
 * Adding goes through the hour's cached pointers, while Merge renumbers another's sets and unites
 * them straight into the map.
 */
#include "hours_listeners.h"

#include <algorithm>
#include <utility>

namespace tarvonel {

void ListenerSet::AddAt(std::uint32_t place, std::uint64_t bit) {
    // Inserting at the lower bound keeps the words in order of place, which Unite and ForEach rely
    // on.
    const auto at = std::lower_bound(words_.begin(), words_.end(), place,
                                     [](const Word& word, std::uint32_t p) { return word.place < p; });
    if (at != words_.end() && at->place == place) {
        at->bits |= bit;
    } else {
        words_.insert(at, Word{place, bit});
    }
}

void ListenerSet::Unite(const ListenerSet& other) {
    // Walks both sorted lists once; words of the same place become one with the bits of both.
    std::vector<Word> both;
    both.reserve(words_.size() + other.words_.size());
    auto mine = words_.begin();
    for (const Word& theirs : other.words_) {
        while (mine != words_.end() && mine->place < theirs.place) both.push_back(*mine++);
        if (mine != words_.end() && mine->place == theirs.place) {
            both.push_back(Word{theirs.place, mine->bits | theirs.bits});
            ++mine;
        } else {
            both.push_back(theirs);
        }
    }
    both.insert(both.end(), mine, words_.end());
    words_ = std::move(both);
}

ListenerSet ListenerSet::Of(std::vector<std::uint32_t> listeners) {
    std::sort(listeners.begin(), listeners.end());
    ListenerSet set;
    for (const std::uint32_t listener : listeners) set.Add(listener);  // in order: always at the end
    return set;
}

HourListeners::Set& HourListeners::SetOf(const Key& key) {
    if (key.day != day_ || key.hour != hour_) {
        day_ = key.day;
        hour_ = key.hour;
        // The pointers belong to one hour only; left in place, they would send listeners to the
        // previous hour's sets.
        hourSets_.assign(hourSets_.size(), nullptr);
    }
    if (key.band >= hourSets_.size()) hourSets_.resize(key.band + 1, nullptr);
    Set*& set = hourSets_[key.band];
    // A map's elements stay where they are, so the pointer lasts.
    if (set == nullptr) set = &sets_[key];
    return *set;
}

void HourListeners::Merge(const HourListeners& other, const std::vector<BandBook::Id>& bands,
                          const std::vector<std::uint32_t>& listeners) {
    std::vector<std::uint32_t> renumbered;
    for (const auto& [key, set] : other.sets_) {
        renumbered.clear();
        // The new numbers may come out in any order, so they are gathered first and
        // ListenerSet::Of sorts them.
        set.ForEach([&](std::uint32_t listener) { renumbered.push_back(listeners[listener]); });
        sets_[Key{key.day, key.hour, bands[key.band]}].Unite(ListenerSet::Of(renumbered));
    }
}

}  // namespace tarvonel
