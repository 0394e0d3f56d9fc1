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
    // Adds every line of `lines` in its order: the same list as Add one at a time, but
    // a sorted list sorts once, so that a large table is not built by insertions.
    void AddLines(const LineList& lines);
    void Clear();
    std::size_t Count() const { return spans_.size(); }
    bool Empty() const { return spans_.empty(); }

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

    // The text of `line` at the end of the block, and its place there.
    Span Append(std::string_view line);
    // The spans of the lines of text_, as LoadFromFile reads them; `whole`: the text
    // is the whole file, so a last line without a line end is a line too.
    void CutLines(bool whole);
    // Sorts the spans and drops later equals: what adding the lines one at a time
    // would give, without its quadratic cost.
    void SortSpans();
    std::string_view View(Span span) const { return std::string_view(text_.data() + span.start, span.size); }

    bool sorted_;
    // Every line added, one after another; a dropped line's text stays.
    std::string text_;
    // The lines in list order. A sorted list is kept sorted by every change, so
    // that reading it changes nothing and any number of threads may read it.
    std::vector<Span> spans_;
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
