#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace tarvonel {

// A set of numbers kept as a sorted vector: the partners or the days of one cell,
// which are few, so a vector beats a tree in memory and in time.
template <typename T>
class SortedIds {
public:
    void Add(T id) {
        // Days come in order, and a partner is often the last one added.
        if (ids_.empty() || ids_.back() < id) {
            ids_.push_back(id);
            return;
        }
        if (ids_.back() == id) return;
        const auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
        if (*at != id) ids_.insert(at, id);
    }

    void Unite(const SortedIds& other) {
        std::vector<T> both;
        both.reserve(ids_.size() + other.ids_.size());
        std::set_union(ids_.begin(), ids_.end(), other.ids_.begin(), other.ids_.end(), std::back_inserter(both));
        ids_ = std::move(both);
    }

    // The same set with every id replaced by `to[id]`.
    template <typename Map>
    SortedIds Renumbered(const Map& to) const {
        SortedIds result;
        result.ids_.reserve(ids_.size());
        for (T id : ids_) result.ids_.push_back(static_cast<T>(to[static_cast<std::size_t>(id)]));
        std::sort(result.ids_.begin(), result.ids_.end());
        result.ids_.erase(std::unique(result.ids_.begin(), result.ids_.end()), result.ids_.end());
        return result;
    }

    std::size_t Size() const { return ids_.size(); }
    const std::vector<T>& Ids() const { return ids_; }

private:
    std::vector<T> ids_;
};

}  // namespace tarvonel
