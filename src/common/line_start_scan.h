#pragma once

#include <cstddef>
#include <string_view>

namespace tarvonel {

// Where a scan for lines stopped, in a text that begins at a line start.
struct LineStartStop {
    std::size_t lineStart = 0;  // the start of the line the scan stopped at
    std::size_t lineFeeds = 0;  // LF bytes before lineStart
    bool found = false;         // the line there is the one searched for
};

// A scan passes over lines that end in a plain LF, counting them, and stops at the
// start of the first line that is searched for (found = true) or that needs a
// reader's full rules (found = false): a line holding a CR or a NUL, or a long line,
// which a reader refuses. With neither, it stops after the last LF: a last line
// without its LF may go on past the text. `head` and `needle` must not be empty,
// nor hold a CR, LF or NUL.
//
// Each scan has builds of the same rules: by 16-byte blocks with SSE2 (x86-64) and
// byte by byte (any processor). The plain name runs the blocks where the build has
// them; the tests run every build on one table of cases. (An AVX2 build of the
// blocks gained under 5% on a year of day zips, whose time goes to inflating: see
// bench/FIGURES.md.)

// Lines up to this length are passed over. The byte scan stops at any longer line;
// the block scan measures lines every 4 KB or less, so it stops at every line longer
// than kScanStopsAtLinesOver and may stop at one in between.
inline constexpr std::size_t kScanPassesLinesUpTo = 60 * 1024;
inline constexpr std::size_t kScanStopsAtLinesOver = 64 * 1024;

// The first line that begins with `head`.
LineStartStop ScanLineStarts(std::string_view text, std::string_view head);
LineStartStop ScanLineStartsByBytes(std::string_view text, std::string_view head);

// The first line that holds `needle` anywhere.
LineStartStop ScanLineHolding(std::string_view text, std::string_view needle);
LineStartStop ScanLineHoldingByBytes(std::string_view text, std::string_view needle);

#if defined(__SSE2__) || defined(_M_X64)
#define TARVONEL_LINE_SCAN_BLOCKS 1
LineStartStop ScanLineStartsByBlocks(std::string_view text, std::string_view head);
LineStartStop ScanLineHoldingByBlocks(std::string_view text, std::string_view needle);

#else
#define TARVONEL_LINE_SCAN_BLOCKS 0
#endif

}  // namespace tarvonel
