/*
 * Finds the first line that matches, byte by byte or in SSE2 blocks. The byte scans keep their
 * running state in one LineStartStop that is a valid answer at every step, so each early exit
 * simply returns it. The block scans only hand Sse2Ops to the templates of
 * line_start_scan_blocks.h, which hold the loop. The plain names are bound to one build at compile
 * time.
 */
#include "line_start_scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#if TARVONEL_LINE_SCAN_BLOCKS
#include <emmintrin.h>
#endif

#include "line_start_scan_blocks.h"

namespace tarvonel {

namespace {

bool NeedsFullRules(char c) { return c == '\r' || c == '\0'; }

}  // namespace

LineStartStop ScanLineStartsByBytes(std::string_view text, std::string_view head) {
    const std::size_t size = text.size();
    // No LF comes before the first line, so the loop below would never test it.
    if (size >= head.size() && HoldsAt(text.data(), head)) return {0, 0, true};
    LineStartStop stop;
    for (std::size_t p = 0; p < size; ++p) {
        const char c = text[p];
        if (NeedsFullRules(c)) return stop;
        if (c != '\n') continue;
        // The length leaves out the LF: 61440 bytes pass, 61441 stop. Returning before the count
        // keeps lineStart on the long line.
        if (p - stop.lineStart > kScanPassesLinesUpTo) return stop;
        ++stop.lineFeeds;
        stop.lineStart = p + 1;
        // The size test keeps the comparison inside the text. With "ab\ncd" and head "cd", the LF
        // at 2 gives lineStart 3, and 3 + 2 <= 5 allows it.
        if (stop.lineStart + head.size() <= size && HoldsAt(text.data() + stop.lineStart, head)) {
            stop.found = true;
            return stop;
        }
    }
    return stop;
}

LineStartStop ScanLineHoldingByBytes(std::string_view text, std::string_view needle) {
    const std::size_t size = text.size();
    LineStartStop stop;
    for (std::size_t p = 0; p < size; ++p) {
        const char c = text[p];
        if (NeedsFullRules(c)) return stop;
        if (c == '\n') {
            if (p - stop.lineStart > kScanPassesLinesUpTo) return stop;
            ++stop.lineFeeds;
            stop.lineStart = p + 1;
        } else if (c == needle[0] && p + needle.size() <= size && HoldsAt(text.data() + p, needle)) {
            // The needle holds no LF, so the match lies wholly in the line at lineStart.
            stop.found = true;
            return stop;
        }
    }
    return stop;
}

#if TARVONEL_LINE_SCAN_BLOCKS

namespace {

struct Sse2Ops {
    using Vec = __m128i;
    static constexpr std::size_t kWidth = 16;
    static Vec Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
    static Vec Splat(char c) { return _mm_set1_epi8(c); }
    static Vec Zero() { return _mm_setzero_si128(); }
    static Vec Equal(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
    static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
    static Vec Add(Vec a, Vec b) { return _mm_add_epi8(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm_sub_epi8(a, b); }
    static std::uint32_t Mask(Vec v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
    static std::size_t SumLanes(Vec lanes) {
        // Sums the bytes as unsigned into two 64-bit halves, each at most 8 * 255 = 2040, so the
        // low 32 bits of each are enough.
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        return static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
};

}  // namespace

LineStartStop ScanLineStartsByBlocks(std::string_view text, std::string_view head) {
    return ScanStartsWith<Sse2Ops>(text, head);
}

LineStartStop ScanLineHoldingByBlocks(std::string_view text, std::string_view needle) {
    return ScanHolding<Sse2Ops>(text, needle);
}

LineStartStop ScanLineStarts(std::string_view text, std::string_view head) {
    return ScanLineStartsByBlocks(text, head);
}

LineStartStop ScanLineHolding(std::string_view text, std::string_view needle) {
    return ScanLineHoldingByBlocks(text, needle);
}

#else

LineStartStop ScanLineStarts(std::string_view text, std::string_view head) { return ScanLineStartsByBytes(text, head); }

LineStartStop ScanLineHolding(std::string_view text, std::string_view needle) {
    return ScanLineHoldingByBytes(text, needle);
}

#endif

}  // namespace tarvonel
