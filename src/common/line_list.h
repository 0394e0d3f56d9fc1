#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvonel {

// An ordered list of lines of 8-bit text.
//
// An unsorted list keeps lines in the order they were added, duplicates included.
// A sorted list keeps them in case-insensitive order (only 'A'..'Z' folded, so every
// machine sorts alike) and drops a line equal, ignoring case, to one already present.
class LineList {
public:
    enum class Order { Unsorted, Sorted };

    explicit LineList(Order order = Order::Unsorted) : sorted_(order == Order::Sorted) {}

    bool IsSorted() const { return sorted_; }
    void Add(std::string line);
    void Clear();
    std::size_t Count() const;
    bool Empty() const { return Count() == 0; }

    // Raises "List index out of bounds (%d)" outside 0 to Count() - 1.
    const std::string& At(long long index) const;
    const std::string& operator[](long long index) const { return At(index); }

    const std::vector<std::string>& Lines() const;
    auto begin() const { return Lines().begin(); }
    auto end() const { return Lines().end(); }

    // Empties the list, then adds every line of the file (CR LF, CR or LF end a
    // line; NUL ends the text). Raises "Cannot open file "%s". %s".
    void LoadFromFile(const std::filesystem::path& path);

    // Writes every line followed by CR LF. Raises "Cannot create file "%s". %s".
    void SaveToFile(const std::filesystem::path& path) const;

private:
    void Normalize() const;

    bool sorted_;
    // A sorted list takes added lines as they come and sorts them when next read:
    // a stable sort followed by dropping later equals gives exactly what inserting
    // one line at a time would, without its quadratic cost.
    mutable std::vector<std::string> lines_;
    mutable bool pending_ = false;
};

// Writes lines, each followed by CR LF, to a file it creates or empties.
// Raises "Cannot create file "%s". %s".
void SaveLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tarvonel
