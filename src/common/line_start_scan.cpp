#include "line_start_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TARVONEL_SSE2 1
#endif

namespace tarvonel {

namespace {

bool BeginsWithHead(const char* at, std::string_view head) { return std::memcmp(at, head.data(), head.size()) == 0; }

// The start of the line that holds position `at`.
std::size_t StartOfLineAt(std::string_view text, std::size_t at) {
    while (at > 0 && text[at - 1] != '\n') --at;
    return at;
}

}  // namespace

LineStartStop ScanLineStarts(std::string_view text, std::string_view head) {
    const char* data = text.data();
    const std::size_t size = text.size();
    const std::size_t k = head.size();
    if (size < k) return {0, 0, false};
    if (BeginsWithHead(data, head)) return {0, 0, true};

    std::size_t lineFeeds = 0;
    std::size_t p = 0;
#ifdef TARVONEL_SSE2
    // Sixteen positions at a time: a LF whose byte k places on equals the head's last
    // byte is a candidate, compared in full (W. Mula, "SIMD-friendly algorithms for
    // substring searching", 2016); CR and NUL are looked for in the same pass. LFs
    // are counted in byte lanes, which are summed before any of them can overflow.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i nul = _mm_setzero_si128();
    const __m128i last = _mm_set1_epi8(head.back());
    __m128i lanes = _mm_setzero_si128();
    int laneRounds = 0;
    auto sumLanes = [&] {
        const __m128i sums = _mm_sad_epu8(lanes, nul);
        lineFeeds += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
        lanes = _mm_setzero_si128();
        laneRounds = 0;
    };
    for (; p + k + 16 <= size; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
        const __m128i ahead = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p + k));
        const __m128i isLf = _mm_cmpeq_epi8(block, lf);
        const __m128i events = _mm_or_si128(_mm_and_si128(isLf, _mm_cmpeq_epi8(ahead, last)),
                                            _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, nul)));
        if (_mm_movemask_epi8(events) != 0) {
            sumLanes();
            const auto lfs = static_cast<std::uint32_t>(_mm_movemask_epi8(isLf));
            const auto stops = static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, nul))));
            for (auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(events)); bits != 0; bits &= bits - 1) {
                const int i = std::countr_zero(bits);
                if (stops & (1u << i)) {
                    const std::size_t start = StartOfLineAt(text, p + static_cast<std::size_t>(i));
                    return {start, lineFeeds + static_cast<std::size_t>(std::popcount(lfs & ((1u << i) - 1))), false};
                }
                if (BeginsWithHead(data + p + i + 1, head)) {
                    return {p + static_cast<std::size_t>(i) + 1,
                            lineFeeds + static_cast<std::size_t>(std::popcount(lfs & ((2u << i) - 1))), true};
                }
            }
        }
        lanes = _mm_sub_epi8(lanes, isLf);  // a match is -1 in its lane
        if (++laneRounds == 255) sumLanes();
    }
    sumLanes();
#endif
    std::size_t lineStart = StartOfLineAt(text, p);
    for (; p < size; ++p) {
        const char c = data[p];
        if (c == '\r' || c == '\0') return {lineStart, lineFeeds, false};
        if (c != '\n') continue;
        ++lineFeeds;
        lineStart = p + 1;
        if (lineStart + k > size) break;
        if (BeginsWithHead(data + lineStart, head)) return {lineStart, lineFeeds, true};
    }
    return {lineStart, lineFeeds, false};
}

}  // namespace tarvonel
