/*
 * Answers which skim line a search step stops at for a given key, by open addressing with linear
 * probing over a power-of-two slot array. Note and Find both start at the slot Home computes from
 * step and key, then walk forward, wrapping round, until Holds matches or a slot is free. Nothing
 * is ever removed, so a free slot proves that the key is absent. Note calls Grow before the array
 * gets more than half full, which also guarantees that each walk ends.
 */
#include "skim_key_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tarvonel {

namespace {

constexpr std::size_t kFewestSlots = 64;

// FNV-1a over the key, with the step, then spread by a multiply so that the top
// bits, which pick the slot, depend on every byte.
std::uint64_t KeyHash(SkimKeyTable::Step step, std::string_view key) {
    // The step goes into the hash, so the same text noted for two steps usually starts its search
    // at two different slots.
    std::uint64_t hash = 14695981039346656037ull ^ static_cast<std::uint64_t>(step);
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash * 0x9E3779B97F4A7C15ull;
}

}  // namespace

// Twice the keys plus one, rounded up: 40 keys ask for 81 and get 128 slots, while 0 keys get the
// minimum of 64.
SkimKeyTable::SkimKeyTable(std::size_t keys) : slots_(std::max(kFewestSlots, std::bit_ceil(keys * 2 + 1))) {}

// Keeps the top log2(slots) bits of the hash: with 64 slots it shifts by 58, giving 0 to 63. This
// needs a power of two above one.
std::size_t SkimKeyTable::Home(Step step, std::string_view key) const {
    return static_cast<std::size_t>(KeyHash(step, key) >> (64 - std::countr_zero(slots_.size())));
}

// An empty key skips memcmp, since its data pointer may be null.
bool SkimKeyTable::Holds(const Slot& slot, Step step, std::string_view key) {
    return slot.step == step && slot.size == key.size() &&
           (key.empty() || std::memcmp(slot.text, key.data(), key.size()) == 0);
}

// `line` must not be kNone, which marks a free slot.
void SkimKeyTable::Note(Step step, std::string_view key, std::uint32_t line) {
    // At most half full, so that a search meets a free slot soon.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(step, key);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.line == kNone) {
            slot = {key.data(), static_cast<std::uint32_t>(key.size()), line, step};
            ++used_;
            return;
        }
        if (Holds(slot, step, key)) return;
    }
}

std::uint32_t SkimKeyTable::Find(Step step, std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(step, key);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.line == kNone) return kNone;
        if (Holds(slot, step, key)) return slot.line;
    }
}

void SkimKeyTable::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    // The swap comes first because Home and the mask must work from the doubled size.
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.line == kNone) continue;
        // The old keys are all different, so a free slot is enough and nothing is compared; used_
        // stays as it is.
        std::size_t i = Home(slot.step, std::string_view(slot.text, slot.size));
        while (slots_[i].line != kNone) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

}  // namespace tarvonel
