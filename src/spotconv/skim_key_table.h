#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>


namespace tarvonel {

// The keys of the skim table's search steps, each with the first skim line, in list
// order, that its step stops at. One open-addressing table holds the keys of every
// step; a key is a view of a skim line (or of static text), so building the table
// copies no text and allocates once per doubling, not once per key. The viewed text
// must outlive the table.
class SkimKeyTable {
public:
    enum class Step : std::uint8_t { ExactCall, Head3, Head2, Head3Prefix, DigitRule };
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Room for this many keys before the table grows.
    explicit SkimKeyTable(std::size_t keys = 0);

    // Notes `line` for the key unless a line is noted for it already: the first stays.
    void Note(Step step, std::string_view key, std::uint32_t line);
    // The line noted for the key, or kNone.
    std::uint32_t Find(Step step, std::string_view key) const;

private:
    struct Slot {
        const char* text = nullptr;
        std::uint32_t size = 0;
        std::uint32_t line = kNone;  // kNone: the slot is free
        Step step = Step::ExactCall;
    };

    std::size_t Home(Step step, std::string_view key) const;
    static bool Holds(const Slot& slot, Step step, std::string_view key);
    void Grow();

    std::vector<Slot> slots_;  // a power of two of them
    std::size_t used_ = 0;
};

}  // namespace tarvonel
