/*
 * Exercises a list of lines that is filled by Add, AddLines or LoadFromFile and written by
 * SaveToFile. Loading splits at CR, LF or CR LF and stops at a NUL. An unsorted list keeps order
 * and duplicates; a sorted one orders lines ignoring ASCII case and drops a line equal to one it
 * already holds.
 */
#include "common/line_list.h"

#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "common/text_rules.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Goes through a real file, and returns strings of its own because the list ends with this call.
std::vector<std::string> Loaded(const std::string& bytes, LineList::Order order = LineList::Order::Unsorted) {
    TempDir dir;
    WriteFile(dir / "in.txt", bytes);
    LineList list(order);
    list.LoadFromFile(dir / "in.txt");
    return test::LinesOf(list);
}

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class LineListLoadTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineListLoadTest, SplitsAtEveryLineEnd) { EXPECT_EQ(Loaded(GetParam().bytes), GetParam().lines); }

// A CR directly followed by LF counts once, and a final line end adds no empty line. In "mixed",
// CR LF ends "a", the lone CR ends an empty line, LF ends "b", the next LF ends another empty
// line, and "c" is left. The NUL cases pass explicit lengths, since a plain literal would stop at
// the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, LineListLoadTest,
    ::testing::Values(SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}}, SplitCase{"lone_cr", "a\rb\r", {"a", "b"}},
                      SplitCase{"lone_lf", "a\nb", {"a", "b"}},
                      SplitCase{"mixed", "a\r\n\rb\n\nc", {"a", "", "b", "", "c"}},
                      SplitCase{"cr_cr_lf", "a\r\r\nb", {"a", "", "b"}},
                      SplitCase{"empty_file", "", {}}, SplitCase{"one_line_end", "\n", {""}},
                      SplitCase{"nul_ends_text", std::string("a\nb\0c\nd", 7), {"a", "b"}},
                      SplitCase{"nul_after_line_end", std::string("a\n\0b", 4), {"a"}}),
    test::RowName);

TEST(LineList, LoadsLinesLongerThanTheReadBufferAndCrLfAcrossIt) {
    // 1 MiB read chunks: a CR LF straddling a chunk edge is one line end.
    const std::string longLine((1 << 20) - 1, 'x');
    // The line is 1048575 bytes long, so its CR is the last byte of the first chunk and the LF the
    // first byte of the second. Treating them apart would add an empty line before "tail".
    EXPECT_EQ(Loaded(longLine + "\r\n" + "tail"), (std::vector<std::string>{longLine, "tail"}));
    const std::string huge(3 << 20, 'y');
    EXPECT_EQ(Loaded("a\n" + huge + "\rb"), (std::vector<std::string>{"a", huge, "b"}));
}

TEST(LineList, SortedIgnoresAsciiCaseAndKeepsTheFirstOfEquals) {
    LineList list(LineList::Order::Sorted);
    // "ABC" equals "Abc" and "B" equals "b", so seven added lines leave five.
    for (const char* line : {"b", "Abc", "a", "ABC", "ab", "_x", "B"}) list.Add(line);
    // Letters fold to lower case (0x61 and up), so "_" (0x5F) sorts before them.
    EXPECT_EQ(test::LinesOf(list), (std::vector<std::string>{"_x", "a", "ab", "Abc", "b"}));
    list.Add("aa");
    EXPECT_EQ(list.At(2), "aa");
    EXPECT_EQ(list.Count(), 6u);
}

TEST(LineList, ALargeListSortsLikeOneLineAtATimeAndIsSearchedByItsIterators) {
    // Larger than a small block: the text and the line places move as they grow.
    LineList list(LineList::Order::Sorted);
    // 7919 shares no factor with 20000, so the first 20000 rounds give each number from 0 to 19999
    // once, out of order; the other 10000 rounds repeat numbers and are dropped.
    for (int i = 0; i < 30000; ++i) {
        std::string line = "k";
        list.Add(line += std::to_string((i * 7919) % 20000));
    }
    list.Add("K19999 later");
    list.Add("K7");  // equal to "k7", ignoring case: dropped
    // The 20000 numbered lines plus "K19999 later".
    ASSERT_EQ(list.Count(), 20001u);
    EXPECT_EQ(list.At(0), "k0");
    EXPECT_EQ(list.At(1), "k1");
    EXPECT_EQ(list.At(2), "k10");
    EXPECT_EQ(list.At(20000), "k9999");
    const auto before = [](std::string_view a, std::string_view b) { return CompareIgnoringCase(a, b) < 0; };
    // The trailing space puts the searched text after "k19999" and not after "K19999 later", so
    // the search lands between the two.
    const auto found = std::lower_bound(list.begin(), list.end(), std::string_view("k19999 "), before);
    ASSERT_NE(found, list.end());
    EXPECT_EQ(*found, "K19999 later");
    // Before it stand "k0" and the 1 + 10 + 100 + 1000 + 10000 = 11111 numbers that begin with 1,
    // the last of which is "k19999".
    EXPECT_EQ(found - list.begin(), 11112);
    EXPECT_EQ(found[-1], "k19999");
}

TEST(LineList, AddLinesGivesWhatAddingOneAtATimeGives) {
    LineList gathered;
    for (const char* line : {"b", "Abc", "a", "ABC", "ab", "B", "c"}) gathered.Add(line);
    LineList sorted(LineList::Order::Sorted);
    sorted.Add("AB");  // there first: it stays, "ab" is dropped
    // Of the seven lines, "ab" loses to the "AB" already there, "ABC" to "Abc" and "B" to "b".
    sorted.AddLines(gathered);
    EXPECT_EQ(test::LinesOf(sorted), (std::vector<std::string>{"a", "AB", "Abc", "b", "c"}));
    LineList unsorted;
    unsorted.Add("z");
    unsorted.AddLines(gathered);
    EXPECT_EQ(unsorted.Count(), 8u);
    EXPECT_EQ(unsorted.At(0), "z");
    EXPECT_EQ(unsorted.At(7), "c");
}

TEST(LineList, ThreadsReadASortedListRightAfterItsLinesWereAdded) {
    // Reading changes nothing, so readers need no lock (ThreadSanitizer checks it in
    // `make sanitize`): a list that sorted itself on its first read raced here.
    LineList list(LineList::Order::Sorted);
    for (const char* line : {"c", "a", "b", "A"}) list.Add(line);
    std::string seen[2];
    // Each thread writes its own element of seen, so the list is the only thing they share; the
    // results are compared after the join.
    std::thread other([&] { seen[1] = std::string(list.At(0)) + std::string(list.At(2)); });
    seen[0] = std::string(list.At(0)) + std::to_string(list.Count());
    other.join();
    EXPECT_EQ(seen[0], "a3");
    EXPECT_EQ(seen[1], "ac");
}

TEST(LineList, UnsortedKeepsOrderAndDuplicates) {
    EXPECT_EQ(Loaded("b\na\nb\n"), (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(Loaded("b\nB\na\n", LineList::Order::Sorted), (std::vector<std::string>{"a", "b"}));
}

TEST(LineList, OutOfBoundsNamesThePosition) {
    LineList list;
    list.Add("only");
    // With one line only index 0 is valid: an index equal to the count is refused, and a negative
    // one is reported with its sign.
    for (long long index : {-1LL, 1LL, 5LL}) {
        EXPECT_EQ(test::ErrorOf([&] { list.At(index); }), "List index out of bounds (" + std::to_string(index) + ")");
    }
}

TEST(LineList, SavesCrLfAfterEveryLine) {
    TempDir dir;
    LineList list;
    list.SaveToFile(dir / "empty.txt");
    EXPECT_EQ(ReadFile(dir / "empty.txt"), "");
    list.Add("a");
    list.Add("");
    list.SaveToFile(dir / "two.txt");
    // The empty second line is written as a bare CR LF, so it is not lost.
    EXPECT_EQ(ReadFile(dir / "two.txt"), "a\r\n\r\n");
}

TEST(LineList, FileErrorsCarryThePathAndTheSystemText) {
    TempDir dir;
    LineList list;
    list.Add("kept");
    const auto missing = dir / "missing.txt";
    EXPECT_EQ(test::ErrorOf([&] { list.LoadFromFile(missing); }),
              "Cannot open file \"" + missing.string() + "\". No such file or directory");
    EXPECT_EQ(list.Count(), 1u) << "a failed load leaves the list as it was";
    const auto inMissingFolder = dir / "no" / "x.txt";
    EXPECT_EQ(test::ErrorOf([&] { list.SaveToFile(inMissingFolder); }),
              "Cannot create file \"" + inMissingFolder.string() + "\". No such file or directory");
}

}  // namespace
}  // namespace tarvonel
