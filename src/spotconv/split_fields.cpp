#include "split_fields.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TARVONEL_SPLIT_SSE2 1
#endif

namespace tarvonel {

// A query for every line splits every line, so where SSE2 is there (every x86-64
// processor) the commas of 64 bytes are gathered into one mask, sixteen bytes a
// compare, not searched for field by field.
void SplitFields::Split(std::string_view line) {
    text_ = line;
    const char* data = line.data();
    const std::size_t size = line.size();
    // A count of another type than the ends, which the compiler must otherwise
    // assume each store into `ends_` may change.
    constexpr std::size_t kWanted = kFields;
    std::size_t n = 0;
    std::size_t p = 0;
#ifdef TARVONEL_SPLIT_SSE2
    if (size >= 16) {
        const __m128i comma = _mm_set1_epi8(',');
        auto commas = [&](std::size_t at) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            return std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, comma)))};
        };
        // Sixty-four bytes at a time into one mask; a block that would run past the
        // line is loaded so that it ends where the line ends, its bytes before the
        // block's place shifted out. Every comma of the mask is noted, into room
        // for all of them, and the count cut back to the fields wanted after.
        for (; p < size && n < kWanted; p += 64) {
            std::uint64_t bits = 0;
            for (std::size_t k = 0; k < 64 && p + k < size; k += 16) {
                const std::size_t at = std::min(p + k, size - 16);
                bits |= (commas(at) >> (p + k - at)) << k;
            }
            for (; bits != 0; bits &= bits - 1) {
                ends_[n++] = static_cast<std::uint32_t>(p + static_cast<std::size_t>(std::countr_zero(bits)));
            }
        }
        n = std::min(n, kWanted);
        p = size;
    }
#endif
    for (; n < kWanted && p < size; ++p) {
        if (data[p] == ',') ends_[n++] = static_cast<std::uint32_t>(p);
    }
    if (n < kWanted) ends_[n++] = static_cast<std::uint32_t>(size);  // the last field runs to the end
    fields_ = static_cast<int>(n);
}

}  // namespace tarvonel
