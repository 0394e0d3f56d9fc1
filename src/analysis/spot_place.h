#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

namespace tarvonel {

// Where a kept spot stands among all inputs: its input's place in the order given,
// then its place among that input's kept spots. "The first" of anything in an
// analysis is the first by this order, however the inputs' threads interleave.
struct SpotPlace {
    std::size_t input = 0;
    std::uint64_t kept = 0;

    auto operator<=>(const SpotPlace&) const = default;
};

}  // namespace tarvonel
