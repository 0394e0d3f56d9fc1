// The block scans of line_start_scan.h, written over a vector width (`Ops`): the
// includer builds them for its instruction set (SSE2). Everything here stays inside
// that file (an unnamed namespace). The includer brings in <algorithm>, <bit>,
// <cstdint>, <cstring>, <memory> and line_start_scan.h first.
#pragma once

namespace tarvonel {
namespace {

inline bool HoldsAt(const char* at, std::string_view part) { return std::memcmp(at, part.data(), part.size()) == 0; }

// The start of the line that holds position `at`.
inline std::size_t StartOfLineAt(std::string_view text, std::size_t at) {
    while (at > 0 && text[at - 1] != '\n') --at;
    return at;
}

// `Ops::kWidth` positions at a time: each filter marks the positions where the text
// may hold what is searched for, by comparing a few of its bytes at fixed distances
// (W. Mula, "SIMD-friendly algorithms for substring searching", 2016), and every
// candidate is then compared in full. CR and NUL are looked for in the same pass.
// LFs are counted in byte lanes, summed before any of them can overflow; at each sum
// the line running there is measured, so that a long line stops the scan.

// A line beginning with the head: a LF followed, k bytes on, by the head's last byte.
template <typename Ops>
struct HeadAfterLineFeed {
    using Vec = typename Ops::Vec;
    std::string_view head;
    Vec last = Ops::Splat(head.back());
    std::size_t Reach() const { return head.size(); }  // bytes past a block's start that it loads
    Vec Candidates(const char* at, Vec isLf) const {
        return Ops::And(isLf, Ops::Equal(Ops::Load(at + head.size()), last));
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
template <typename Ops>
struct NeedleAnywhere {
    using Vec = typename Ops::Vec;
    std::string_view needle;
    std::size_t second = std::min<std::size_t>(1, needle.size() - 1);
    std::size_t late = needle.size() >= 3 ? needle.size() - 2 : needle.size() - 1;
    Vec firstByte = Ops::Splat(needle[0]);
    Vec secondByte = Ops::Splat(needle[second]);
    Vec lateByte = Ops::Splat(needle[late]);
    std::size_t Reach() const { return late; }
    Vec Candidates(const char* at, Vec) const {
        return Ops::And(Ops::Equal(Ops::Load(at), firstByte),
                        Ops::And(Ops::Equal(Ops::Load(at + second), secondByte),
                                 Ops::Equal(Ops::Load(at + late), lateByte)));
    }
    bool Confirms(std::string_view text, std::size_t at) const {
        return at + needle.size() <= text.size() && HoldsAt(text.data() + at, needle);
    }
    bool ByteMatches(char c) const { return c == needle[0] || c == needle[second] || c == needle[late]; }
    LineStartStop Stop(std::string_view text, std::size_t at, std::size_t lineFeedsBefore) const {
        return {StartOfLineAt(text, at), lineFeedsBefore, true};
    }
};

template <typename Ops, typename Filter>
class BlockScan {
    using Vec = typename Ops::Vec;
    static constexpr std::size_t kWidth = Ops::kWidth;
    static constexpr std::size_t kGroup = 4 * kWidth;

public:
    BlockScan(std::string_view text, const Filter& filter) : text_(text), filter_(filter) {}

    LineStartStop Run() {
        const std::size_t size = text_.size();
        const std::size_t reach = filter_.Reach();
        std::size_t p = 0;
        // Four blocks at a time while nothing happens in them; a group with an event
        // goes block by block.
        for (; p + reach + kGroup <= size; p += kGroup) {
            const char* at = text_.data() + p;
            const Vec b0 = Ops::Load(at);
            const Vec b1 = Ops::Load(at + kWidth);
            const Vec b2 = Ops::Load(at + 2 * kWidth);
            const Vec b3 = Ops::Load(at + 3 * kWidth);
            const Vec lf0 = Ops::Equal(b0, lf_);
            const Vec lf1 = Ops::Equal(b1, lf_);
            const Vec lf2 = Ops::Equal(b2, lf_);
            const Vec lf3 = Ops::Equal(b3, lf_);
            const Vec events = Ops::Or(
                Ops::Or(Ops::Or(Stops(b0), Stops(b1)), Ops::Or(Stops(b2), Stops(b3))),
                Ops::Or(Ops::Or(filter_.Candidates(at, lf0), filter_.Candidates(at + kWidth, lf1)),
                        Ops::Or(filter_.Candidates(at + 2 * kWidth, lf2), filter_.Candidates(at + 3 * kWidth, lf3))));
            if (Ops::Mask(events) != 0) {
                for (std::size_t block = 0; block < kGroup; block += kWidth) {
                    if (Block(at + block, p + block)) return stop_;
                }
                continue;
            }
            lanes_ = Ops::Sub(Ops::Sub(lanes_, Ops::Add(lf0, lf1)), Ops::Add(lf2, lf3));
            laneRounds_ += 4;
            if (laneRounds_ > kRoundsBeforeSum && CheckPoint(p + kGroup)) return stop_;
        }
        for (; p + reach + kWidth <= size; p += kWidth) {
            if (Block(text_.data() + p, p)) return stop_;
        }
        if (p < size) {
            // The last blocks, whose loads would run past the text, read a copy of it
            // followed by a byte that is no line end and that no filter compares with.
            const std::size_t tail = size - p;
            const std::size_t room = tail + reach + kWidth;
            char local[256];
            std::unique_ptr<char[]> large;
            char* copy = room <= sizeof local ? local : (large = std::make_unique<char[]>(room)).get();
            std::memcpy(copy, text_.data() + p, tail);
            std::memset(copy + tail, Filler(), room - tail);
            for (const std::size_t from = p; p < size; p += kWidth) {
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
        const Vec block = Ops::Load(at);
        const Vec isLf = Ops::Equal(block, lf_);
        const Vec stops = Stops(block);
        const std::uint32_t events = Ops::Mask(Ops::Or(stops, filter_.Candidates(at, isLf)));
        // Most events are candidates that fail their full comparison: the LFs are
        // added up only for one that stops the scan.
        if (events != 0 && Resolve(p, events, isLf, stops)) return true;
        lanes_ = Ops::Sub(lanes_, isLf);  // a LF is -1 in its lane
        return ++laneRounds_ > kRoundsBeforeSum && CheckPoint(p + kWidth);
    }

    Vec Stops(Vec block) const { return Ops::Or(Ops::Equal(block, cr_), Ops::Equal(block, Ops::Zero())); }

    bool Resolve(std::size_t p, std::uint32_t events, Vec isLf, Vec stops) {
        const std::uint32_t stopBits = Ops::Mask(stops);
        for (std::uint32_t bits = events; bits != 0; bits &= bits - 1) {
            const int i = std::countr_zero(bits);
            const std::size_t position = p + static_cast<std::size_t>(i);
            const bool isStop = (stopBits & (1u << i)) != 0;
            if (!isStop && !filter_.Confirms(text_, position)) continue;
            const std::uint32_t lfs = Ops::Mask(isLf);
            const std::size_t before =
                lineFeeds_ + Ops::SumLanes(lanes_) + static_cast<std::size_t>(std::popcount(lfs & ((1u << i) - 1u)));
            stop_ = isStop ? LineStartStop{StartOfLineAt(text_, position), before, false}
                           : filter_.Stop(text_, position, before);
            return true;
        }
        return false;
    }

    // Adds the lanes' LFs, which lie between the last check point and `to`, and
    // measures the line running at `to`. True when it is too long to pass over.
    bool CheckPoint(std::size_t to) {
        const std::size_t counted = Ops::SumLanes(lanes_);
        lanes_ = Ops::Zero();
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
    const Vec lf_ = Ops::Splat('\n');
    const Vec cr_ = Ops::Splat('\r');
    Vec lanes_ = Ops::Zero();
    int laneRounds_ = 0;
    std::size_t lineFeeds_ = 0;      // LFs before the last check point
    std::size_t lastLineStart_ = 0;  // after the last LF before the last check point
    // A lane holds at most 255 LFs: the lanes are summed once more than this many
    // blocks have gone in, which is at most four more. Check points so come every
    // 4080 bytes at most, and every line longer than kScanPassesLinesUpTo + 4080
    // bytes holds one that measures it.
    static constexpr int kRoundsBeforeSum = static_cast<int>(4080 / kWidth) - 4;
    static_assert(kScanPassesLinesUpTo + 4080 < kScanStopsAtLinesOver);
    LineStartStop stop_;
};

// The two scans of line_start_scan.h, at one vector width.
template <typename Ops>
LineStartStop ScanStartsWith(std::string_view text, std::string_view head) {
    if (text.size() >= head.size() && HoldsAt(text.data(), head)) return {0, 0, true};
    const HeadAfterLineFeed<Ops> filter{head};
    return BlockScan<Ops, HeadAfterLineFeed<Ops>>(text, filter).Run();
}

template <typename Ops>
LineStartStop ScanHolding(std::string_view text, std::string_view needle) {
    const NeedleAnywhere<Ops> filter{needle};
    return BlockScan<Ops, NeedleAnywhere<Ops>>(text, filter).Run();
}

}  // namespace
}  // namespace tarvonel
