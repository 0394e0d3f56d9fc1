#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarvonel {

// A short text (a call, "call,prefix", a bearing) as its size and two words read
// with loads of fixed size, so that a table of them is searched for every line of a
// day without a call of memcmp: two texts of up to 16 bytes are equal exactly when
// their keys are; longer texts must also be compared in full.
struct ShortKey {
    std::uint64_t first = 0;  // the first eight bytes (four, or all three, of a shorter text)
    std::uint64_t last = 0;   // the last eight (four) bytes, overlapping the first
    std::size_t size = 0;

    static constexpr std::size_t kExact = 16;

    static ShortKey Of(std::string_view text) {
        ShortKey key;
        key.size = text.size();
        const char* at = text.data();
        if (key.size >= 8) {
            std::memcpy(&key.first, at, 8);
            std::memcpy(&key.last, at + key.size - 8, 8);
        } else if (key.size >= 4) {
            std::uint32_t first = 0, last = 0;
            std::memcpy(&first, at, 4);
            std::memcpy(&last, at + key.size - 4, 4);
            key.first = first;
            key.last = last;
        } else if (key.size > 0) {
            // Bytes 0, n / 2 and n - 1 are every byte of a text of one to three.
            auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(at[i])}; };
            key.first = byte(0) | byte(key.size / 2) << 8 | byte(key.size - 1) << 16;
        }
        return key;
    }

    // Multiplicative hashing (Knuth, The Art of Computer Programming 3, 6.4): a
    // table's slot is taken from the top bits, which every bit of the words reaches.
    std::uint64_t Hash() const {
        constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
        return ((first * kGolden) ^ last ^ size) * kGolden;
    }

    bool operator==(const ShortKey&) const = default;
};

}  // namespace tarvonel
