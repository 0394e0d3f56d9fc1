// The block scans built for AVX2: 32 positions at a time instead of SSE2's 16. Run
// only where the processor has AVX2 (ScanAvx2Runs); the rest of the program keeps to
// the x86-64 baseline, so only the code between the target pragmas below uses it.
#include "line_start_scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#if TARVONEL_LINE_SCAN_AVX2

#include <immintrin.h>

// Every function declared from here to the matching pop is built for AVX2: GCC's
// target pragma, and clang's attribute pragma (clang has no target pragma).
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "line_start_scan_blocks.h"

namespace tarvonel {

namespace {

struct Avx2Ops {
    using Vec = __m256i;
    static constexpr std::size_t kWidth = 32;
    static Vec Load(const char* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }
    static Vec Splat(char c) { return _mm256_set1_epi8(c); }
    static Vec Zero() { return _mm256_setzero_si256(); }
    static Vec Equal(Vec a, Vec b) { return _mm256_cmpeq_epi8(a, b); }
    static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
    static Vec Add(Vec a, Vec b) { return _mm256_add_epi8(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm256_sub_epi8(a, b); }
    static std::uint32_t Mask(Vec v) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
    static std::size_t SumLanes(Vec lanes) {
        const __m256i sums = _mm256_sad_epu8(lanes, _mm256_setzero_si256());
        return static_cast<std::size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                        _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
    }
};

}  // namespace

LineStartStop ScanLineStartsByAvx2(std::string_view text, std::string_view head) {
    return ScanStartsWith<Avx2Ops>(text, head);
}

LineStartStop ScanLineHoldingByAvx2(std::string_view text, std::string_view needle) {
    return ScanHolding<Avx2Ops>(text, needle);
}

}  // namespace tarvonel

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace tarvonel {

bool ScanAvx2Runs() { return __builtin_cpu_supports("avx2"); }

}  // namespace tarvonel

#elif TARVONEL_LINE_SCAN_BLOCKS

namespace tarvonel {

bool ScanAvx2Runs() { return false; }
LineStartStop ScanLineStartsByAvx2(std::string_view text, std::string_view head) {
    return ScanLineStartsByBlocks(text, head);
}
LineStartStop ScanLineHoldingByAvx2(std::string_view text, std::string_view needle) {
    return ScanLineHoldingByBlocks(text, needle);
}

}  // namespace tarvonel

#endif
