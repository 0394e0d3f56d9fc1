#include "common/line_start_scan.h"

#include <string>

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

using namespace std::string_literals;

struct Case {
    const char* name;
    std::string text;
    std::size_t lineStart;
    std::size_t lineFeeds;
    bool found;
};

TEST(ScanLineStarts, StopsAtTheFirstMatchOrLineThatNeedsTheFullRules) {
    for (const Case& c : {
             Case{"match on the first line", "HA6PX,1\nDL1,2\n", 0, 0, true},
             Case{"match after two lines", "DL1,1\nDL2,2\nHA6PX,3\n", 12, 2, true},
             Case{"call inside a line is no match", "DL1,HA6PX\nHA6PX,1\n", 10, 1, true},
             Case{"no match: after the last LF", "DL1,1\nDL2,2\n", 12, 2, false},
             Case{"no match: the unfinished last line", "DL1,1\nDL2", 6, 1, false},
             Case{"too near the end to compare", "DL1,1\nHA6", 6, 1, false},
             Case{"shorter than the head", "HA", 0, 0, false},
             Case{"CR stops at its line's start", "DL1,1\nDL2,2\r\nHA6PX,3\n", 6, 1, false},
             Case{"NUL stops at its line's start", "DL1,1\nD\0L2\nHA6PX,3\n"s, 6, 1, false},
             Case{"a match before a CR wins", "DL1,1\nHA6PX,2\r\n", 6, 1, true},
             Case{"a CR on the first line", "DL1\r\nHA6PX\n", 0, 0, false},
         }) {
        const LineStartStop stop = ScanLineStarts(c.text, "HA6PX");
        EXPECT_EQ(stop.lineStart, c.lineStart) << c.name;
        EXPECT_EQ(stop.lineFeeds, c.lineFeeds) << c.name;
        EXPECT_EQ(stop.found, c.found) << c.name;
    }
}

// The vector loop takes sixteen bytes at a time and sums its LF counts every 255
// rounds: a match or a CR at every offset of a block, after enough lines to overflow
// a byte count, must still come out exactly.
TEST(ScanLineStarts, CountsAndFindsAtEveryOffsetOfABlock) {
    const std::size_t kLines = 3000;  // 6000 bytes: more than 255 rounds of 16
    for (std::size_t pad = 0; pad < 40; ++pad) {
        std::string text;
        for (std::size_t i = 0; i < kLines; ++i) text += "a\n";
        text += std::string(pad, 'b') + "\n";
        const std::size_t start = text.size();
        for (const char* tail : {"HA6PX,1\nrest of the day\n", "DL1\r\nHA6PX,1\n"}) {
            const LineStartStop stop = ScanLineStarts(text + tail, "HA6PX");
            EXPECT_EQ(stop.lineStart, start) << "pad " << pad << ", " << tail;
            EXPECT_EQ(stop.lineFeeds, kLines + 1) << "pad " << pad << ", " << tail;
            EXPECT_EQ(stop.found, tail[0] == 'H') << "pad " << pad << ", " << tail;
        }
    }
}

}  // namespace
}  // namespace tarvonel
