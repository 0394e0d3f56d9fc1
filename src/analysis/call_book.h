#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvonel {

// The calls an analysis met, each a small number, so that a cell's partners or
// listeners are a set of numbers. Looking a call up is cheap enough to be done for
// every line of a day: an open table with a multiplicative hash (a day repeats a
// few hundred skimmers millions of times).
class CallBook {
public:
    using Id = std::uint32_t;

    CallBook();

    // The call's number, given in the order calls are met.
    Id Enter(std::string_view call);
    // Takes in the other book's calls; the result maps each of its ids to this book's.
    std::vector<Id> Merge(const CallBook& other);

    const std::string& Call(Id id) const { return calls_[id]; }
    std::size_t Count() const { return calls_.size(); }

private:
    struct Slot {
        std::uint64_t hash = 0;
        Id id = kFree;
    };
    static constexpr Id kFree = UINT32_MAX;

    void Grow();

    std::vector<std::string> calls_;
    std::vector<Slot> slots_;  // a power of two of them, at most half used
    int bits_;
};

}  // namespace tarvonel
