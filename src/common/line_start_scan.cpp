#include "line_start_scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#if TARVONEL_LINE_SCAN_BLOCKS
#include <emmintrin.h>
#endif

namespace tarvonel {

namespace {

bool HoldsAt(const char* at, std::string_view part) { return std::memcmp(at, part.data(), part.size()) == 0; }

// The start of the line that holds position `at`.
std::size_t StartOfLineAt(std::string_view text, std::size_t at) {
    while (at > 0 && text[at - 1] != '\n') --at;
    return at;
}

bool NeedsFullRules(char c) { return c == '\r' || c == '\0'; }

}  // namespace

LineStartStop ScanLineStartsByBytes(std::string_view text, std::string_view head) {
    const std::size_t size = text.size();
    if (size >= head.size() && HoldsAt(text.data(), head)) return {0, 0, true};
    LineStartStop stop;
    for (std::size_t p = 0; p < size; ++p) {
        const char c = text[p];
        if (NeedsFullRules(c)) return stop;
        if (c != '\n') continue;
        if (p - stop.lineStart > kScanPassesLinesUpTo) return stop;
        ++stop.lineFeeds;
        stop.lineStart = p + 1;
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
            stop.found = true;
            return stop;
        }
    }
    return stop;
}

#if TARVONEL_LINE_SCAN_BLOCKS

namespace {

// Sixteen positions at a time: each filter marks the positions where the text may
// hold what is searched for, by comparing a few of its bytes at fixed distances (W.
// Mula, "SIMD-friendly algorithms for substring searching", 2016), and every
// candidate is then compared in full. CR and NUL are looked for in the same pass.
// LFs are counted in byte lanes, summed before any of them can overflow; at each sum
// the line running there is measured, so that a long line stops the scan.

// A line beginning with the head: a LF followed, k bytes on, by the head's last byte.
struct HeadAfterLineFeed {
    std::string_view head;
    __m128i last = _mm_set1_epi8(head.back());
    std::size_t Reach() const { return head.size(); }  // bytes past a block's start that it loads
    __m128i Candidates(const char* at, __m128i isLf) const {
        const __m128i ahead = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + head.size()));
        return _mm_and_si128(isLf, _mm_cmpeq_epi8(ahead, last));
    }
    bool Confirms(std::string_view text, std::size_t at) const {
        return at + 1 + head.size() <= text.size() && HoldsAt(text.data() + at + 1, head);
    }
    bool ByteMatches(char c) const { return c == head.back(); }
    // The match of a candidate at `at` is the line after that LF.
    LineStartStop Stop(std::string_view, std::size_t at, std::size_t lineFeedsBefore) const {
        return {at + 1, lineFeedsBefore + 1, true};
    }
};

// A line holding the needle: its first, second and last-but-one bytes in place.
struct NeedleAnywhere {
    std::string_view needle;
    std::size_t second = std::min<std::size_t>(1, needle.size() - 1);
    std::size_t late = needle.size() >= 3 ? needle.size() - 2 : needle.size() - 1;
    __m128i firstByte = _mm_set1_epi8(needle[0]);
    __m128i secondByte = _mm_set1_epi8(needle[second]);
    __m128i lateByte = _mm_set1_epi8(needle[late]);
    std::size_t Reach() const { return late; }
    __m128i Candidates(const char* at, __m128i) const {
        const auto load = [&](std::size_t offset) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + offset));
        };
        return _mm_and_si128(_mm_cmpeq_epi8(load(0), firstByte),
                             _mm_and_si128(_mm_cmpeq_epi8(load(second), secondByte),
                                           _mm_cmpeq_epi8(load(late), lateByte)));
    }
    bool Confirms(std::string_view text, std::size_t at) const {
        return at + needle.size() <= text.size() && HoldsAt(text.data() + at, needle);
    }
    bool ByteMatches(char c) const { return c == needle[0] || c == needle[second] || c == needle[late]; }
    LineStartStop Stop(std::string_view text, std::size_t at, std::size_t lineFeedsBefore) const {
        return {StartOfLineAt(text, at), lineFeedsBefore, true};
    }
};

template <typename Filter>
class BlockScan {
public:
    BlockScan(std::string_view text, const Filter& filter) : text_(text), filter_(filter) {}

    LineStartStop Run() {
        const std::size_t size = text_.size();
        const std::size_t reach = filter_.Reach();
        std::size_t p = 0;
        // Four blocks at a time while nothing happens in them; a group with an event
        // goes block by block.
        for (; p + reach + 64 <= size; p += 64) {
            const char* at = text_.data() + p;
            const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
            const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 32));
            const __m128i b3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 48));
            const __m128i lf0 = _mm_cmpeq_epi8(b0, lf_);
            const __m128i lf1 = _mm_cmpeq_epi8(b1, lf_);
            const __m128i lf2 = _mm_cmpeq_epi8(b2, lf_);
            const __m128i lf3 = _mm_cmpeq_epi8(b3, lf_);
            const __m128i events = _mm_or_si128(
                _mm_or_si128(_mm_or_si128(Stops(b0), Stops(b1)), _mm_or_si128(Stops(b2), Stops(b3))),
                _mm_or_si128(_mm_or_si128(filter_.Candidates(at, lf0), filter_.Candidates(at + 16, lf1)),
                             _mm_or_si128(filter_.Candidates(at + 32, lf2), filter_.Candidates(at + 48, lf3))));
            if (_mm_movemask_epi8(events) != 0) {
                for (std::size_t block = 0; block < 64; block += 16) {
                    if (Block(at + block, p + block)) return stop_;
                }
                continue;
            }
            lanes_ = _mm_sub_epi8(_mm_sub_epi8(lanes_, _mm_add_epi8(lf0, lf1)), _mm_add_epi8(lf2, lf3));
            laneRounds_ += 4;
            if (laneRounds_ > kRoundsBeforeSum && CheckPoint(p + 64)) return stop_;
        }
        for (; p + reach + 16 <= size; p += 16) {
            if (Block(text_.data() + p, p)) return stop_;
        }
        if (p < size) {
            // The last blocks, whose loads would run past the text, read a copy of it
            // followed by a byte that is no line end and that no filter compares with.
            const std::size_t tail = size - p;
            const std::size_t room = tail + reach + 16;
            char local[256];
            std::unique_ptr<char[]> large;
            char* copy = room <= sizeof local ? local : (large = std::make_unique<char[]>(room)).get();
            std::memcpy(copy, text_.data() + p, tail);
            std::memset(copy + tail, Filler(), room - tail);
            for (const std::size_t from = p; p < size; p += 16) {
                if (Block(copy + (p - from), p)) return stop_;
            }
        }
        if (CheckPoint(size)) return stop_;
        return {lastLineStart_, lineFeeds_, false};
    }

private:
    char Filler() const {
        char filler = 1;
        while (filter_.ByteMatches(filler)) ++filler;
        return filler;
    }

    // The block of the text at position p, loaded from `at`. True when the scan stops.
    bool Block(const char* at, std::size_t p) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i isLf = _mm_cmpeq_epi8(block, lf_);
        const __m128i stops = Stops(block);
        const auto events = static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(stops, filter_.Candidates(at, isLf))));
        // Most events are candidates that fail their full comparison: the LFs are
        // added up only for one that stops the scan.
        if (events != 0 && Resolve(p, events, isLf, stops)) return true;
        lanes_ = _mm_sub_epi8(lanes_, isLf);  // a LF is -1 in its lane
        return ++laneRounds_ > kRoundsBeforeSum && CheckPoint(p + 16);
    }

    __m128i Stops(__m128i block) const {
        return _mm_or_si128(_mm_cmpeq_epi8(block, cr_), _mm_cmpeq_epi8(block, _mm_setzero_si128()));
    }

    bool Resolve(std::size_t p, std::uint32_t events, __m128i isLf, __m128i stops) {
        const auto stopBits = static_cast<std::uint32_t>(_mm_movemask_epi8(stops));
        for (std::uint32_t bits = events; bits != 0; bits &= bits - 1) {
            const int i = std::countr_zero(bits);
            const std::size_t position = p + static_cast<std::size_t>(i);
            const bool isStop = (stopBits & (1u << i)) != 0;
            if (!isStop && !filter_.Confirms(text_, position)) continue;
            const auto lfs = static_cast<std::uint32_t>(_mm_movemask_epi8(isLf));
            const std::size_t before =
                lineFeeds_ + LanesSum() + static_cast<std::size_t>(std::popcount(lfs & ((1u << i) - 1)));
            stop_ = isStop ? LineStartStop{StartOfLineAt(text_, position), before, false}
                           : filter_.Stop(text_, position, before);
            return true;
        }
        return false;
    }

    std::size_t LanesSum() const {
        const __m128i sums = _mm_sad_epu8(lanes_, _mm_setzero_si128());
        return static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }

    // Adds the lanes' LFs, which lie between the last check point and `to`, and
    // measures the line running at `to`. True when it is too long to pass over.
    bool CheckPoint(std::size_t to) {
        const std::size_t counted = LanesSum();
        lanes_ = _mm_setzero_si128();
        laneRounds_ = 0;
        to = std::min(to, text_.size());
        if (counted > 0) {
            lineFeeds_ += counted;
            std::size_t lastLf = to - 1;
            while (text_[lastLf] != '\n') --lastLf;
            lastLineStart_ = lastLf + 1;
        }
        if (to - lastLineStart_ <= kScanPassesLinesUpTo) return false;
        stop_ = {lastLineStart_, lineFeeds_, false};
        return true;
    }

    const std::string_view text_;
    const Filter& filter_;
    const __m128i lf_ = _mm_set1_epi8('\n');
    const __m128i cr_ = _mm_set1_epi8('\r');
    __m128i lanes_ = _mm_setzero_si128();
    int laneRounds_ = 0;
    std::size_t lineFeeds_ = 0;      // LFs before the last check point
    std::size_t lastLineStart_ = 0;  // after the last LF before the last check point
    // A lane holds at most 255 LFs: the lanes are summed once more than this many
    // blocks have gone in, which is at most four more. Check points so come every 255
    // blocks at most (4080 bytes), and every line longer than kScanPassesLinesUpTo +
    // 4080 bytes holds one that measures it.
    static constexpr int kRoundsBeforeSum = 251;
    static_assert(kScanPassesLinesUpTo + 255 * 16 < kScanStopsAtLinesOver);
    LineStartStop stop_;
};

}  // namespace

LineStartStop ScanLineStartsByBlocks(std::string_view text, std::string_view head) {
    if (text.size() >= head.size() && HoldsAt(text.data(), head)) return {0, 0, true};
    const HeadAfterLineFeed filter{head};
    return BlockScan(text, filter).Run();
}

LineStartStop ScanLineHoldingByBlocks(std::string_view text, std::string_view needle) {
    const NeedleAnywhere filter{needle};
    return BlockScan(text, filter).Run();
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
