/*
 * Holds the byte-by-byte scans and the block scans to the same results. One pair looks for a line
 * that begins with the given text, the other for a line that contains it. Each scan returns the
 * start of the line where it stopped, the number of LFs before that start, and whether the line is
 * a match. Without a match it stops at a line holding a CR or NUL, at an overlong line, or at the
 * end of the last finished line.
 */
#include "common/line_start_scan.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

using namespace std::string_literals;

using Scan = LineStartStop (*)(std::string_view, std::string_view);

// Each scan, by blocks of 16 bytes and byte by byte: a build without SSE2 runs the byte loop alone, so all must pass the same cases.
struct ScanBuild {
    const char* name;
    Scan scan;
};

// The byte scan is in the list in each build; the block scan joins it only where it is compiled
// in.
std::vector<ScanBuild> LineStartScans() {
    std::vector<ScanBuild> builds{{"bytes", ScanLineStartsByBytes}};
#if TARVONEL_LINE_SCAN_BLOCKS
    builds.push_back({"blocks", ScanLineStartsByBlocks});
#endif
    return builds;
}

std::vector<ScanBuild> HoldingScans() {
    std::vector<ScanBuild> builds{{"bytes", ScanLineHoldingByBytes}};
#if TARVONEL_LINE_SCAN_BLOCKS
    builds.push_back({"blocks", ScanLineHoldingByBlocks});
#endif
    return builds;
}

struct Case {
    const char* name;
    // A std::string, so that a text can carry a NUL; those literals need the s suffix to keep what
    // follows it.
    std::string text;
    // Offset of the start of the line where the scan stops, not of the match or the CR within that
    // line.
    std::size_t lineStart;
    std::size_t lineFeeds;
    bool found;
};

// The searched text is a line's head for the one kind of scan and a needle anywhere in the line
// for the other. The build and case names in the messages tell which of the two loops failed.
void ExpectStops(const std::vector<ScanBuild>& builds, std::string_view searched, const std::vector<Case>& cases) {
    for (const ScanBuild& build : builds) {
        for (const Case& c : cases) {
            const LineStartStop stop = build.scan(c.text, searched);
            EXPECT_EQ(stop.lineStart, c.lineStart) << build.name << ": " << c.name;
            EXPECT_EQ(stop.lineFeeds, c.lineFeeds) << build.name << ": " << c.name;
            EXPECT_EQ(stop.found, c.found) << build.name << ": " << c.name;
        }
    }
}

TEST(ScanLineStarts, StopsAtTheFirstMatchOrLineThatNeedsTheFullRules) {
    // In "match after two lines" both lines take 6 bytes, so the stop is at 12 after 2 LFs. What
    // comes first on a line decides: a head followed by a CR is still found, while a line with a
    // CR and no head stops the scan even though a match follows further down.
    ExpectStops(LineStartScans(), "HA6PX",
                {
                    {"match on the first line", "HA6PX,1\nDL1,2\n", 0, 0, true},
                    {"match after two lines", "DL1,1\nDL2,2\nHA6PX,3\n", 12, 2, true},
                    {"call inside a line is no match", "DL1,HA6PX\nHA6PX,1\n", 10, 1, true},
                    {"no match: after the last LF", "DL1,1\nDL2,2\n", 12, 2, false},
                    {"no match: the unfinished last line", "DL1,1\nDL2", 6, 1, false},
                    {"too near the end to compare", "DL1,1\nHA6", 6, 1, false},
                    {"a short line near the end is passed", "DL1,1\nab\nc", 9, 2, false},
                    {"shorter than the head", "HA", 0, 0, false},
                    {"empty text", "", 0, 0, false},
                    {"the head as the whole last line", "DL1\nHA6PX", 4, 1, true},
                    {"CR stops at its line's start", "DL1,1\nDL2,2\r\nHA6PX,3\n", 6, 1, false},
                    {"NUL stops at its line's start", "DL1,1\nD\0L2\nHA6PX,3\n"s, 6, 1, false},
                    {"a match before a CR wins", "DL1,1\nHA6PX,2\r\n", 6, 1, true},
                    {"a CR on the first line", "DL1\r\nHA6PX\n", 0, 0, false},
                    {"empty lines", "\n\n\nHA6PX\n", 3, 3, true},
                });
}

TEST(ScanLineHolding, StopsAtTheFirstLineHoldingTheNeedle) {
    // The commas are part of the needle, so "K1ABC" and "K1A" do not match, nor does lower case.
    // The near misses take 8 + 7 + 9 + 8 = 32 bytes and are passed over. On one line the order
    // matters: a CR before the needle stops the scan unfound, a CR after it does not.
    ExpectStops(HoldingScans(), ",K1AB,",
                {
                    {"needle on the first line", "DL1,K1AB,x\nDL2\n", 0, 0, true},
                    {"needle at a line's start", "DL1\n,K1AB,x\n", 4, 1, true},
                    {"needle at a line's end", "DL1\nDL2\nx,K1AB,\nDL3\n", 8, 2, true},
                    {"needle as the unfinished last line", "DL1\nx,K1AB,", 4, 1, true},
                    {"needle cut by the text's end", "DL1\nx,K1A", 4, 1, false},
                    {"near misses", "a,K1AC,\nb,K1A,\nc,K1ABC,\nd,k1ab,\n", 32, 4, false},
                    {"needle across a LF", "x,K1\nAB,\n", 9, 2, false},
                    {"CR before the needle stops at its line", "DL1\nDL2\r,K1AB,\n", 4, 1, false},
                    {"needle before a CR on its line", "DL1\nx,K1AB,y\rz\n", 4, 1, true},
                    {"NUL before the needle", "DL1\nD\0,K1AB,\n"s, 4, 1, false},
                    {"empty text", "", 0, 0, false},
                });
}

// The vector loop takes 64 or 16 bytes at a time, ends with a padded copy of the last
// ones and sums its LF counts every 255 rounds: a match or a CR at every offset of a
// block, after enough lines to overflow a byte count, must still come out exactly.
TEST(ScanLineStarts, CountsAndFindsAtEveryOffsetOfABlock) {
    // With "a\n" repeated, each odd position of a sixteen-byte round is an LF, so a byte counter
    // at such a position grows by one per round and would wrap after 255; 6000 bytes make 375
    // rounds.
    const std::size_t kLines = 3000;  // 6000 bytes: more than 255 rounds of 16
    for (std::size_t pad = 0; pad < 80; ++pad) {
        std::string text;
        for (std::size_t i = 0; i < kLines; ++i) text += "a\n";
        // Each step moves the tail by one byte, from offset 6001 to 6080, which covers each
        // position within a block of 16 or 64. With pad 0 this is an empty line.
        text += std::string(pad, 'b') + "\n";
        const std::size_t start = text.size();
        for (const ScanBuild& build : LineStartScans()) {
            // The three tails are a match with text after it, a CR on the line before a match, and
            // a match that ends the text without LF.
            for (const char* tail : {"HA6PX,1\nrest of the day\n", "DL1\r\nHA6PX,1\n", "HA6PX"}) {
                const LineStartStop stop = build.scan(text + tail, "HA6PX");
                EXPECT_EQ(stop.lineStart, start) << build.name << ", pad " << pad << ", " << tail;
                EXPECT_EQ(stop.lineFeeds, kLines + 1) << build.name << ", pad " << pad << ", " << tail;
                // Only the CR tail begins with "D"; there the scan must stop at the same place but
                // report no match.
                EXPECT_EQ(stop.found, tail[0] == 'H') << build.name << ", pad " << pad << ", " << tail;
            }
        }
        for (const ScanBuild& build : HoldingScans()) {
            // The same three endings, with the needle inside the line instead of at its start.
            for (const char* tail : {"x,HA6PX,1\nrest of the day\n", "DL1\r,HA6PX,\n", "x,HA6PX,"}) {
                const LineStartStop stop = build.scan(text + tail, ",HA6PX,");
                EXPECT_EQ(stop.lineStart, start) << build.name << ", pad " << pad << ", " << tail;
                EXPECT_EQ(stop.lineFeeds, kLines + 1) << build.name << ", pad " << pad << ", " << tail;
                EXPECT_EQ(stop.found, tail[0] == 'x') << build.name << ", pad " << pad << ", " << tail;
            }
        }
    }
}

// A line longer than any spot line stops the scan at its start, so that the reader
// sees it and refuses it; lines of a few KB are passed over.
TEST(ScanLineStarts, StopsAtALongLine) {
    const std::string before = "DL1,1\nDL2,2\n";
    for (const std::size_t length : {std::size_t{5000}, std::size_t{50'000}, std::size_t{70'000}}) {
        const std::string text = before + std::string(length, 'y') + "\nDL3\nHA6PX,1\n";
        // Taken from the constant, so the expected results follow it when the limit changes.
        const bool stops = length > kScanStopsAtLinesOver;
        for (const ScanBuild& build : LineStartScans()) {
            const LineStartStop stop = build.scan(text, "HA6PX");
            // A long line stops the scan after the 12 bytes of before. Otherwise the scan reaches
            // the last line, "HA6PX,1\n", which is 8 bytes long.
            EXPECT_EQ(stop.lineStart, stops ? before.size() : text.size() - 8) << build.name << ", " << length;
            // Two LFs stand before the long line; its own and that of "DL3" make four.
            EXPECT_EQ(stop.lineFeeds, stops ? 2u : 4u) << build.name << ", " << length;
            EXPECT_EQ(stop.found, !stops) << build.name << ", " << length;
        }
        for (const ScanBuild& build : HoldingScans()) {
            const LineStartStop stop = build.scan(text, ",ZZ9,");  // not in the text
            // Nothing matches, so a scan that passes the long line runs to the end of the text and
            // counts all five LFs.
            EXPECT_EQ(stop.lineStart, stops ? before.size() : text.size()) << build.name << ", " << length;
            EXPECT_EQ(stop.lineFeeds, stops ? 2u : 5u) << build.name << ", " << length;
        }
    }
}

}  // namespace
}  // namespace tarvonel
