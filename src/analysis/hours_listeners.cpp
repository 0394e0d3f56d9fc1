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

void FixListeners::Place(std::uint64_t hash, std::uint32_t entry) {
    std::size_t at = hash >> (64 - bits_);
    while (slots_[at].entry != kNone) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = Slot{static_cast<std::uint32_t>(hash), entry};
}

void FixListeners::Note(const PartnerFix& fix, std::string_view call, std::uint32_t listener) {
    const auto entry = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(Entry{&fix, ShortKey::Of(call), listener,
                             call.size() > ShortKey::kExact ? std::string(call) : std::string()});
    Place(HashOf(&fix), entry);
    if (entries_.size() * 4 <= slots_.size()) return;
    ++bits_;
    slots_.assign(std::size_t{1} << bits_, Slot{});
    for (std::size_t i = 0; i < entries_.size(); ++i) Place(HashOf(entries_[i].fix), static_cast<std::uint32_t>(i));
}

void HourListeners::Merge(const HourListeners& other, const std::vector<BandBook::Id>& bands,
                          const std::vector<std::uint32_t>& listeners) {
    for (const auto& [key, bits] : other.sets_) {
        Bits& mine = sets_[Key{key.day, key.hour, bands[key.band]}];
        ForEachListener(bits, [&](std::uint32_t listener) { SetBit(mine, listeners[listener]); });
    }
}

}  // namespace tarvonel
