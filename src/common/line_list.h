#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/large_block_allocator.h"

namespace tarvonel {

// An ordered list of lines of 8-bit text.
//
// An unsorted list keeps lines in the order they were added, duplicates included.
// A sorted list keeps them in case-insensitive order (only 'A'..'Z' folded, so every
// machine sorts alike) and drops a line equal, ignoring case, to one already present.
//
// The lines stand one after another in one block of text, each found by its place
// and length: a country table of 30,000 lines is then two blocks, not 30,000 strings,
// and every run loads one.
class LineList {
public:
    enum class Order { Unsorted, Sorted };
    class Iterator;

    explicit LineList(Order order = Order::Unsorted) : sorted_(order == Order::Sorted) {}

    bool IsSorted() const { return sorted_; }
    void Add(std::string_view line);
    void Clear();
    std::size_t Count() const;
    bool Empty() const { return Count() == 0; }

    // A line; valid until the list next changes. Raises "List index out of bounds
    // (%d)" outside 0 to Count() - 1.
    std::string_view At(long long index) const;
    std::string_view operator[](long long index) const { return At(index); }

    // The lines in list order, as views valid until the list next changes.
    Iterator begin() const;
    Iterator end() const;

    // Empties the list, then adds every line of the file (CR LF, CR or LF end a
    // line; NUL ends the text). Raises "Cannot open file "%s". %s".
    void LoadFromFile(const std::filesystem::path& path);

    // Writes every line followed by CR LF. Raises "Cannot create file "%s". %s".
    void SaveToFile(const std::filesystem::path& path) const;

private:
    struct Span {
        std::uint32_t start;
        std::uint32_t size;
    };

    void Normalize() const;
    std::string_view View(Span span) const { return std::string_view(text_.data() + span.start, span.size); }

    bool sorted_;
    // Every line added, one after another; a dropped line's text stays.
    std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>> text_;
    // A sorted list takes added lines as they come and sorts them when next read:
    // a stable sort followed by dropping later equals gives exactly what inserting
    // one line at a time would, without its quadratic cost.
    mutable std::vector<Span, LargeBlockAllocator<Span>> spans_;
    mutable bool pending_ = false;
};

// Random access over a list's lines, each given as a view.
class LineList::Iterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;

    Iterator() = default;
    std::string_view operator*() const { return list_->View(list_->spans_[index_]); }
    std::string_view operator[](difference_type n) const { return *(*this + n); }
    Iterator& operator+=(difference_type n) {
        index_ += n;
        return *this;
    }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    Iterator& operator++() { return *this += 1; }
    Iterator& operator--() { return *this -= 1; }
    Iterator operator++(int) { return std::exchange(*this, *this + 1); }
    Iterator operator--(int) { return std::exchange(*this, *this - 1); }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.index_ - b.index_; }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index_ <=> b.index_; }

private:
    friend class LineList;
    Iterator(const LineList* list, difference_type index) : list_(list), index_(index) {}

    const LineList* list_ = nullptr;
    difference_type index_ = 0;
};

// Writes lines, each followed by CR LF, to a file it creates or empties.
// Raises "Cannot create file "%s". %s".
void SaveLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tarvonel
