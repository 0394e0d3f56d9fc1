#include "common/cr_or_lf_line_reader.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

using test::WriteFile;

struct Found {
    std::vector<std::string> lines;
    std::size_t linesRead = 0;
};

Found FindAll(const std::filesystem::path& path, const std::string& head) {
    CrOrLfLineReader reader(path);
    Found found;
    std::string_view line;
    while (reader.NextStartingWith(head, line)) found.lines.emplace_back(line);
    found.linesRead = reader.LinesRead();
    return found;
}

// A text of several read buffers (1 MiB each): lines of varied length, some of them
// for the call, one longer than a buffer, written with the given line end ("mixed":
// every third line CR LF, the others LF).
struct Text {
    std::string bytes;
    std::vector<std::string> matching;  // the lines that begin with "HA6PX", in order
    std::size_t lines = 0;
};

Text MakeText(const std::string& lineEnd, bool finalLineEnd) {
    Text text;
    auto endOf = [&](std::size_t line) { return lineEnd != "mixed" ? lineEnd : line % 3 == 0 ? "\r\n" : "\n"; };
    auto add = [&](const std::string& line) {
        text.bytes += line + endOf(text.lines);
        if (line.rfind("HA6PX", 0) == 0) text.matching.push_back(line);
        ++text.lines;
    };
    for (int i = 0; i < 30000; ++i) {
        std::string tail(static_cast<std::size_t>(i % 61) + 1, 'x');
        tail[0] = ',';
        tail += std::to_string(i);
        add((i % 97 == 0 ? "HA6PX" : i % 89 == 0 ? "HA6PXY" : i % 7 == 0 ? "" : "DL1AB") + tail);
        if (i == 15000) add("HA6PX," + std::string(1500000, 'y'));
    }
    text.bytes += "HA6PX,last";
    text.matching.push_back("HA6PX,last");
    ++text.lines;
    if (finalLineEnd) text.bytes += endOf(text.lines);
    return text;
}

TEST(CrOrLfLineReader, SearchForLineStartsFindsWhatReadingEveryLineFinds) {
    test::TempDir dir;
    for (const std::string lineEnd : {"\n", "\r\n", "\r", "mixed"}) {
        for (bool finalLineEnd : {true, false}) {
            const Text text = MakeText(lineEnd, finalLineEnd);
            WriteFile(dir / "day.csv", text.bytes);
            const Found found = FindAll(dir / "day.csv", "HA6PX");
            const std::string name = (lineEnd == "\n" ? "LF" : lineEnd == "\r" ? "CR" : lineEnd == "mixed" ? "mixed" : "CR LF") +
                                     std::string(finalLineEnd ? "" : ", no final line end");
            EXPECT_EQ(found.lines.size(), text.matching.size()) << name;
            EXPECT_TRUE(found.lines == text.matching) << name;
            EXPECT_EQ(found.linesRead, text.lines) << name;
        }
    }
}

TEST(CrOrLfLineReader, NulEndsTheTextAndNamesItsLine) {
    test::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t lines;
        std::size_t nulLine;
    };
    using namespace std::string_literals;
    for (const Case& c : {Case{"mid-line", "a\nb\0c\nd\n"s, 2, 2}, Case{"line start", "a\n\0b\n"s, 1, 2},
                          Case{"none", "a\nb\n"s, 2, 0}}) {
        WriteFile(dir / "t.csv", c.bytes);
        CrOrLfLineReader reader(dir / "t.csv");
        std::string_view line;
        while (reader.Next(line)) {
        }
        EXPECT_EQ(reader.LinesRead(), c.lines) << c.name;
        EXPECT_EQ(reader.NulLine(), c.nulLine) << c.name;
    }
}

}  // namespace
}  // namespace tarvonel
