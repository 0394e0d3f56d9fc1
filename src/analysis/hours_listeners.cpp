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

void FixListeners::Note(const PartnerFix& fix, std::string_view call, std::uint32_t listener) {
    auto place = [&](const Slot& slot, std::string longCall) {
        std::size_t at = Start(slot.fix);
        while (slots_[at].fix != nullptr) at = (at + 1) & (slots_.size() - 1);
        slots_[at] = slot;
        longCalls_[at] = std::move(longCall);
    };
    place(Slot{&fix, ShortKey::Of(call), listener}, call.size() > ShortKey::kExact ? std::string(call) : std::string());
    if (++used_ * 4 <= slots_.size()) return;
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
    std::vector<std::string> oldCalls = std::exchange(longCalls_, std::vector<std::string>(slots_.size()));
    ++bits_;
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (old[i].fix != nullptr) place(old[i], std::move(oldCalls[i]));
    }
}

void HourListeners::Merge(const HourListeners& other, const std::vector<BandBook::Id>& bands,
                          const std::vector<std::uint32_t>& listeners) {
    for (const auto& [key, bits] : other.sets_) {
        Bits& mine = sets_[Key{key.day, key.hour, bands[key.band]}];
        ForEachListener(bits, [&](std::uint32_t listener) { SetBit(mine, listeners[listener]); });
    }
}

}  // namespace tarvonel
