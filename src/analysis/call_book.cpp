#include "call_book.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tarvonel {

namespace {

constexpr int kFirstBits = 8;

// Eight bytes at a time, each mixed in by a multiply by the golden ratio's constant;
// a slot is chosen by the top bits, which every byte reaches (Knuth, The Art of
// Computer Programming 3, 6.4, multiplicative hashing).
std::uint64_t HashOf(std::string_view text) {
    std::uint64_t hash = text.size();
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, text.data() + at, 8);
        hash = (hash ^ chunk) * 0x9E3779B97F4A7C15ull;
    }
    // The last few bytes one by one: a call of memcpy would cost more.
    std::uint64_t chunk = 0;
    for (std::size_t i = 0; at + i < text.size(); ++i) {
        chunk |= std::uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
    }
    return (hash ^ chunk) * 0x9E3779B97F4A7C15ull;
}

}  // namespace

CallBook::CallBook() : slots_(std::size_t{1} << kFirstBits), bits_(kFirstBits) {}

CallBook::Id CallBook::Enter(std::string_view call) {
    const std::uint64_t hash = HashOf(call);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash >> (64 - bits_);; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.id == kFree) {
            const auto id = static_cast<Id>(calls_.size());
            calls_.emplace_back(call);
            slot = Slot{hash, id};
            if (calls_.size() * 2 > slots_.size()) Grow();
            return id;
        }
        if (slot.hash == hash && calls_[slot.id] == call) return slot.id;
    }
}

void CallBook::Grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
    ++bits_;
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.id == kFree) continue;
        std::size_t at = slot.hash >> (64 - bits_);
        while (slots_[at].id != kFree) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

std::vector<CallBook::Id> CallBook::Merge(const CallBook& other) {
    std::vector<Id> ids;
    ids.reserve(other.calls_.size());
    for (const std::string& call : other.calls_) ids.push_back(Enter(call));
    return ids;
}

}  // namespace tarvonel
