/*
 * Finds the first LF, CR or NUL with one of two searches that give the same position: sixteen
 * bytes at a time where the build has SSE2, otherwise byte by byte. FindLineEnd is bound to one of
 * them at compile time.
 */
#include "line_end_search.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if TARVONEL_LINE_SCAN_BLOCKS
#include <emmintrin.h>
#endif

namespace tarvonel {

std::size_t FindLineEndByBytes(std::string_view text) {
    for (std::size_t p = 0; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '\n' || c == '\r' || c == '\0') return p;
    }
    return text.size();
}

#if TARVONEL_LINE_SCAN_BLOCKS

namespace {

// The line ends among the sixteen bytes at `at`, one bit each.
std::uint32_t LineEndBits(const char* at) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n')),
                                                   _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'))),
                                      _mm_cmpeq_epi8(block, _mm_setzero_si128()));
    // Bit i stands for byte i, so the lowest set bit is the earliest line end: ends at bytes 2 and
    // 5 give 100100 in binary, and countr_zero gives 2.
    return static_cast<std::uint32_t>(_mm_movemask_epi8(ends));
}

}  // namespace

std::size_t FindLineEndByBlocks(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t p = 0;
    for (; p + 16 <= size; p += 16) {
        if (const std::uint32_t bits = LineEndBits(text.data() + p)) return p + static_cast<std::size_t>(std::countr_zero(bits));
    }
    if (p == size) return size;
    // The last bytes, from a copy padded with a byte that ends no line.
    char last[16];
    // The copy keeps the load from reading past the text. Zero padding would count as a NUL: with
    // 20 bytes, p is 16 and 12 bytes of padding remain.
    std::memset(last, 'x', sizeof last);
    std::memcpy(last, text.data() + p, size - p);
    const std::uint32_t bits = LineEndBits(last);
    return bits != 0 ? p + static_cast<std::size_t>(std::countr_zero(bits)) : size;
}

std::size_t FindLineEnd(std::string_view text) { return FindLineEndByBlocks(text); }

#else

std::size_t FindLineEnd(std::string_view text) { return FindLineEndByBytes(text); }

#endif

}  // namespace tarvonel
