#include "compare_pairs.h"

namespace tarvonel {

std::uint64_t ComparePairs::Pairs() const {
    std::uint64_t pairs = 0;
    for (const auto& [key, cell] : cells) pairs += cell.Total();
    return pairs;
}

std::uint64_t ComparePairs::PairsWithoutBearing() const {
    std::uint64_t pairs = 0;
    for (const auto& [key, cell] : cells)
        if (key.second == kNoBearing) pairs += cell.Total();
    return pairs;
}

}  // namespace tarvonel
