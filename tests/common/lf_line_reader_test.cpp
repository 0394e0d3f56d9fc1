/*
 * Checks how LfLineReader splits a file: each case's bytes go into a temporary file, come back
 * through the AtEnd and ReadLine loop, and are compared with the expected lines. LF ends a line,
 * CR is dropped wherever it stands, and byte 0x1A ends the file.
 */
#include "common/lf_line_reader.h"

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "test_support.h"

namespace tarvonel {
namespace {

std::vector<std::string> ReadAll(const std::string& bytes) {
    // Declared before the reader, so it is destroyed after it.
    test::TempDir dir;
    test::WriteFile(dir / "t.txt", bytes);
    LfLineReader reader(dir / "t.txt");
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
    return lines;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class LfLineReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LfLineReaderTest, ReadsLineByLine) { EXPECT_EQ(ReadAll(GetParam().bytes), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(
    Table, LfLineReaderTest,
    ::testing::Values(ReadCase{"lf", "a\nb\n", {"a", "b"}}, ReadCase{"crlf", "a\r\nb", {"a", "b"}},
                      ReadCase{"lone_cr_dropped", "a\rb\nc", {"ab", "c"}},
                      ReadCase{"ctrl_z_ends_file", "a\nb\x1a" "c\n", {"a", "b"}},
                      ReadCase{"empty_lines_kept", "a\n\nb\n", {"a", "", "b"}},
                      ReadCase{"empty_file", "", {}}),
    test::RowName);

TEST(LfLineReader, MissingFileIsFileNotFound) {
    test::TempDir dir;
    // The constructor alone must fail; no line is read here.
    EXPECT_EQ(test::ErrorOf([&] { LfLineReader reader(dir / "none.txt"); }), "File not found");
}

}  // namespace
}  // namespace tarvonel
