#include "hours_listeners.h"

#include <utility>

namespace tarvonel {

namespace {

void SetBit(HourListeners::Bits& bits, std::uint32_t n) {
    const std::size_t word = n / 64;
    if (word >= bits.size()) bits.resize(word + 1, 0);
    bits[word] |= std::uint64_t{1} << (n % 64);
}

}  // namespace

HourListeners::Bits& HourListeners::SetOf(const Key& key) {
    if (key.day != day_ || key.hour != hour_) {
        day_ = key.day;
        hour_ = key.hour;
        hourSets_.assign(hourSets_.size(), nullptr);
    }
    if (key.band >= hourSets_.size()) hourSets_.resize(key.band + 1, nullptr);
    Bits*& set = hourSets_[key.band];
    // A map's elements stay where they are, so the pointer lasts.
    if (set == nullptr) set = &sets_[key];
    return *set;
}

void HourListeners::Merge(const HourListeners& other, const std::vector<BandBook::Id>& bands,
                          const std::vector<std::uint32_t>& listeners) {
    for (const auto& [key, bits] : other.sets_) {
        Bits& mine = sets_[Key{key.day, key.hour, bands[key.band]}];
        ForEachListener(bits, [&](std::uint32_t listener) { SetBit(mine, listeners[listener]); });
    }
}

}  // namespace tarvonel
