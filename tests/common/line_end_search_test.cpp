/*
 * Runs each built variant of the line-end search through the same cases, so that they agree on the
 * offset of the first LF, CR or NUL, or on the text's length when there is none. One test uses a
 * table of texts, the other moves the line end through a range of offsets.
 */
#include "common/line_end_search.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

using namespace std::string_literals;

struct LineEndBuild {
    const char* name;
    std::size_t (*find)(std::string_view);
};

std::vector<LineEndBuild> LineEndBuilds() {
    return {
        {"bytes", FindLineEndByBytes},
#if TARVONEL_LINE_SCAN_BLOCKS
        {"blocks", FindLineEndByBlocks},
#endif
    };
}

struct LineEndCase {
    const char* name;
    std::string text;
    std::size_t end;
};

TEST(FindLineEnd, FindsTheFirstLfCrOrNul) {
    for (const LineEndBuild& build : LineEndBuilds()) {
        // The NUL case needs its s suffix: a plain literal would be cut to "ab" and return 2 as
        // its length, without testing the NUL.
        for (const LineEndCase& c : {
                 LineEndCase{"LF", "abc\ndef", 3},
                 LineEndCase{"CR LF", "abc\r\ndef", 3},
                 LineEndCase{"lone CR", "a\rb\nc", 1},
                 LineEndCase{"NUL", "ab\0c\n"s, 2},
                 LineEndCase{"at the start", "\nabc", 0},
                 LineEndCase{"none", "abcdef", 6},
                 LineEndCase{"empty", "", 0},
                 LineEndCase{"last byte of a long line", std::string(40, 'x') + "\n", 40},
                 LineEndCase{"none in a long line", std::string(40, 'x'), 40},
                 LineEndCase{"other control bytes end nothing", "a\tb\x1a" "c\x0b\x0c\n", 7},
             }) {
            EXPECT_EQ(build.find(c.text), c.end) << build.name << ": " << c.name;
        }
    }
}

// The block build takes sixteen bytes at a time and reads its last ones from a
// padded copy: a line end at every offset, and one just past the text, must come out
// exactly.
TEST(FindLineEnd, FindsAnEndAtEveryOffset) {
    for (const LineEndBuild& build : LineEndBuilds()) {
        // Offsets 0 to 69 pass through four whole blocks of sixteen and into a fifth.
        for (std::size_t at = 0; at < 70; ++at) {
            for (const char end : {'\n', '\r', '\0'}) {
                std::string text(at, 'x');
                text += end;
                // A search that missed the first end would report this LF, at + 5.
                text += "yyyy\n";
                EXPECT_EQ(build.find(text), at) << build.name << ", offset " << at;
                // The view is cut just before the line end, so its own length is the answer; at
                // offset 0 it is empty.
                EXPECT_EQ(build.find(std::string_view(text).substr(0, at)), at) << build.name << ", cut at " << at;
            }
        }
    }
}

}  // namespace
}  // namespace tarvonel
