#include "common/cr_or_lf_line_reader.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

using namespace std::string_literals;
using test::WriteFile;

// Text handed out a few bytes per read, as a pipe may: the reader's buffer then ends
// at every place of a line in turn.
class PieceSource : public ByteSource {
public:
    PieceSource(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {}
    std::size_t Read(char* into, std::size_t size) override {
        const std::size_t got = std::min({size, piece_, text_.size() - at_});
        std::copy_n(text_.data() + at_, got, into);
        at_ += got;
        return got;
    }
    std::optional<std::size_t> Size() const override { return std::nullopt; }
    std::string Name() const override { return "piece.csv"; }

private:
    std::string text_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

// Bytes without end, all 'x', counting what it has handed out.
class EndlessLineSource : public ByteSource {
public:
    explicit EndlessLineSource(std::string start) : start_(std::move(start)) {}
    std::size_t Read(char* into, std::size_t size) override {
        std::size_t got = 0;
        for (; got < size && given_ < start_.size(); ++got) into[got] = start_[given_++];
        std::fill_n(into + got, size - got, 'x');
        given_ += size - got;
        return size;
    }
    std::optional<std::size_t> Size() const override { return std::nullopt; }
    std::string Name() const override { return "endless.csv"; }
    std::size_t Given() const { return given_; }

private:
    std::string start_;
    std::size_t given_ = 0;
};

using Search = std::function<bool(CrOrLfLineReader&, std::string_view&)>;

struct Found {
    std::vector<std::string> lines;
    std::size_t linesRead = 0;
    std::size_t nulLine = 0;
};

Found FindAll(CrOrLfLineReader& reader, const Search& search) {
    Found found;
    std::string_view line;
    while (search(reader, line)) found.lines.emplace_back(line);
    found.linesRead = reader.LinesRead();
    found.nulLine = reader.NulLine();
    return found;
}

Search StartingWith(std::string head) {
    return [head](CrOrLfLineReader& reader, std::string_view& line) { return reader.NextStartingWith(head, line); };
}
Search Containing(std::string needle) {
    return [needle](CrOrLfLineReader& reader, std::string_view& line) { return reader.NextContaining(needle, line); };
}
const Search kEveryLine = [](CrOrLfLineReader& reader, std::string_view& line) { return reader.Next(line); };

// A text of several read buffers (1 MiB each): lines of varied length, some of them
// for the call, one longer than a buffer, written with the given line end ("mixed":
// every third line CR LF, the others LF).
struct Text {
    std::string bytes;
    std::vector<std::string> starting;    // the lines that begin with "HA6PX", in order
    std::vector<std::string> containing;  // the lines that hold ",HA6PX,", in order
    std::size_t lines = 0;
};

Text MakeText(const std::string& lineEnd, bool finalLineEnd, std::size_t longLine) {
    Text text;
    auto endOf = [&](std::size_t line) { return lineEnd != "mixed" ? lineEnd : line % 3 == 0 ? "\r\n" : "\n"; };
    auto add = [&](const std::string& line) {
        text.bytes += line + endOf(text.lines);
        if (line.rfind("HA6PX", 0) == 0) text.starting.push_back(line);
        if (line.find(",HA6PX,") != std::string::npos) text.containing.push_back(line);
        ++text.lines;
    };
    for (int i = 0; i < 30000; ++i) {
        std::string tail(static_cast<std::size_t>(i % 61) + 1, 'x');
        tail[0] = ',';
        tail += std::to_string(i);
        if (i % 101 == 0) tail.insert(0, ",HA6PX");
        add((i % 97 == 0 ? "HA6PX" : i % 89 == 0 ? "HA6PXY" : i % 7 == 0 ? "" : "DL1AB") + tail);
        if (i == 15000) add("HA6PX," + std::string(longLine, 'y'));
    }
    text.bytes += "DL1AB,HA6PX,last";
    text.containing.push_back("DL1AB,HA6PX,last");
    ++text.lines;
    if (finalLineEnd) text.bytes += endOf(text.lines);
    return text;
}

TEST(CrOrLfLineReader, SearchesFindWhatReadingEveryLineFinds) {
    test::TempDir dir;
    for (const std::string lineEnd : {"\n", "\r\n", "\r", "mixed"}) {
        for (bool finalLineEnd : {true, false}) {
            // A table's line may be longer than a buffer; a spot file's may not.
            const Text text = MakeText(lineEnd, finalLineEnd, 1500000);
            WriteFile(dir / "day.csv", text.bytes);
            const std::string name = (lineEnd == "\n" ? "LF" : lineEnd == "\r" ? "CR" : lineEnd == "mixed" ? "mixed" : "CR LF") +
                                     std::string(finalLineEnd ? "" : ", no final line end");
            CrOrLfLineReader starting(dir / "day.csv", CrOrLfLineReader::kAnyLength);
            const Found found = FindAll(starting, StartingWith("HA6PX"));
            EXPECT_EQ(found.lines.size(), text.starting.size()) << name;
            EXPECT_TRUE(found.lines == text.starting) << name;
            EXPECT_EQ(found.linesRead, text.lines) << name;

            CrOrLfLineReader containing(dir / "day.csv", CrOrLfLineReader::kAnyLength);
            const Found held = FindAll(containing, Containing(",HA6PX,"));
            EXPECT_EQ(held.lines.size(), text.containing.size()) << name;
            EXPECT_TRUE(held.lines == text.containing) << name;
            EXPECT_EQ(held.linesRead, text.lines) << name;
        }
    }
}

struct ContainingCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::size_t linesRead;
    std::size_t nulLine;
};

// Each case read whole and in pieces of 1 to 17 bytes, so that the needle, its line's
// end and a CR LF fall on every side of a buffer's end.
TEST(CrOrLfLineReader, NextContainingKeepsTheLineEndRules) {
    const std::vector<ContainingCase> cases = {
        {"needle in the first line", "a,K1AB,b\nc\nd\n", {"a,K1AB,b"}, 3, 0},
        {"needle in the last line, no line end", "a\nb\nc,K1AB,", {"c,K1AB,"}, 3, 0},
        {"needle at a line's start and end", ",K1AB,x\ny\nz,K1AB,\n", {",K1AB,x", "z,K1AB,"}, 3, 0},
        {"twice on one line", "a,K1AB,K1AB,b\n", {"a,K1AB,K1AB,b"}, 1, 0},
        {"CR LF lines", "a\r\nb,K1AB,c\r\nd\r\n", {"b,K1AB,c"}, 3, 0},
        {"lone CR lines", "a\rb,K1AB,c\rd", {"b,K1AB,c"}, 3, 0},
        {"a lone CR splits the needle", "a,K1\rAB,\n", {}, 2, 0},
        {"CR after the needle ends its line", "x,K1AB,y\rz\n", {"x,K1AB,y"}, 2, 0},
        {"NUL before the needle ends the text", "a\nb\0,K1AB,\n"s, {}, 2, 2},
        {"NUL after the needle, on its line", "a,K1AB,b\0c,K1AB,\n"s, {"a,K1AB,b"}, 1, 1},
        {"near misses", "a,K1AC,\nb,K1A,\nc,K1ABC,\nd,k1ab,\n", {}, 4, 0},
        {"empty lines around", "\n\n,K1AB,\n\n", {",K1AB,"}, 4, 0},
        {"empty text", "", {}, 0, 0},
    };
    for (const ContainingCase& c : cases) {
        for (std::size_t piece = 1; piece <= 17; ++piece) {
            CrOrLfLineReader reader(std::make_unique<PieceSource>(c.bytes, piece));
            const Found found = FindAll(reader, Containing(",K1AB,"));
            EXPECT_EQ(found.lines, c.lines) << c.name << ", pieces of " << piece;
            EXPECT_EQ(found.linesRead, c.linesRead) << c.name << ", pieces of " << piece;
            EXPECT_EQ(found.nulLine, c.nulLine) << c.name << ", pieces of " << piece;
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

// A table keeps what stands before a NUL on its line; a spot text drops it, however
// the line is found and wherever a buffer ends. The line counts as read either way.
TEST(CrOrLfLineReader, ASpotTextDropsTheLineANulCutsShort) {
    using CutLine = CrOrLfLineReader::CutLine;
    const std::string bytes = "a\nK1AB,x\0y\nK1AB,z\n"s;
    const struct {
        const char* name;
        Search search;
        std::vector<std::string> kept;  // with CutLine::Keep; CutLine::Drop loses the last
    } ways[] = {{"every line", kEveryLine, {"a", "K1AB,x"}},
                {"starting with", StartingWith("K1AB"), {"K1AB,x"}},
                {"containing", Containing("B,x"), {"K1AB,x"}}};
    for (const auto& way : ways) {
        for (const CutLine cut : {CutLine::Keep, CutLine::Drop}) {
            std::vector<std::string> expected = way.kept;
            if (cut == CutLine::Drop) expected.pop_back();
            for (std::size_t piece = 1; piece <= 9; ++piece) {
                CrOrLfLineReader reader(std::make_unique<PieceSource>(bytes, piece), CrOrLfLineReader::kLongestSpotLine,
                                        CrOrLfLineReader::kSpotChunk, cut);
                const Found found = FindAll(reader, way.search);
                const std::string trace = std::string(way.name) + (cut == CutLine::Drop ? ", drop" : ", keep") +
                                          ", pieces of " + std::to_string(piece);
                EXPECT_EQ(found.lines, expected) << trace;
                EXPECT_EQ(found.linesRead, 2u) << trace;
                EXPECT_EQ(found.nulLine, 2u) << trace;
            }
        }
    }
}

// A file of one endless line is refused once the line passes 64 KB, before the
// buffer grows past its normal megabyte, however it is read.
TEST(CrOrLfLineReader, ALineLongerThan64KbIsRefusedEarly) {
    for (const auto& [name, way] : std::vector<std::pair<const char*, Search>>{
             {"every line", kEveryLine}, {"starting with", StartingWith("HA6PX")}, {"containing", Containing(",HA6PX,")}}) {
        const Search& search = way;  // a lambda may not take a structured binding (clang 14)
        auto source = std::make_unique<EndlessLineSource>("callsign,de_pfx\nHA6PX,HA\n");
        const EndlessLineSource& endless = *source;
        CrOrLfLineReader reader(std::move(source));
        EXPECT_EQ(test::ErrorOf([&] { FindAll(reader, search); }),
                  "line 3 of \"endless.csv\" is longer than 65536 bytes: this is no RBN spot file")
            << name;
        EXPECT_LE(endless.Given(), (1u << 20) + (64u << 10)) << name;
    }
}

// The limit holds for every line, also one that a search would pass over inside its
// buffer; a line of exactly 64 KB is still read.
TEST(CrOrLfLineReader, EveryReadRefusesTheSameLongLine) {
    test::TempDir dir;
    for (const std::size_t length : {std::size_t{65536}, std::size_t{65537}, std::size_t{200000}}) {
        WriteFile(dir / "day.csv", "a\nb\n" + std::string(length, 'y') + "\nHA6PX,x,HA6PX,\n");
        for (const auto& [name, way] : std::vector<std::pair<const char*, Search>>{
                 {"every line", kEveryLine}, {"starting with", StartingWith("HA6PX")},
                 {"containing", Containing(",HA6PX,")}}) {
            const Search& search = way;
            CrOrLfLineReader reader(dir / "day.csv");
            const std::string error = test::ErrorOf([&] { FindAll(reader, search); });
            EXPECT_EQ(error, length > 65536 ? "line 3 of \"" + (dir / "day.csv").string() +
                                                  "\" is longer than 65536 bytes: this is no RBN spot file"
                                            : "(no error)"s)
                << name << ", " << length;
        }
    }
}

// One reader serves one source after another, as a reading thread's does: each is
// read as a new reader would read it, a small one after a long line in the buffer
// that line grew, and a null source reads nothing.
TEST(CrOrLfLineReader, RestartReadsEachSourceAsANewReaderWould) {
    CrOrLfLineReader reader(CrOrLfLineReader::kLongestSpotLine, 16);
    auto all = [&] {
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.Next(line)) lines.emplace_back(line);
        return lines;
    };
    EXPECT_TRUE(all().empty());
    reader.Restart(std::make_unique<PieceSource>("a line longer than 16\r\nsecond\rthird", 5));
    EXPECT_EQ(all(), (std::vector<std::string>{"a line longer than 16", "second", "third"}));
    EXPECT_EQ(reader.LinesRead(), 3u);
    EXPECT_EQ(reader.BytesRead(), 35u);
    reader.Restart(std::make_unique<PieceSource>("a\nb\0c"s, 100));
    EXPECT_EQ(all(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reader.LinesRead(), 2u);
    EXPECT_EQ(reader.NulLine(), 2u);
    reader.Restart(std::make_unique<PieceSource>("x,y", 2));
    EXPECT_EQ(all(), (std::vector<std::string>{"x,y"}));
    EXPECT_EQ(reader.NulLine(), 0u);
    reader.Restart(nullptr);
    EXPECT_TRUE(all().empty());
    EXPECT_EQ(reader.LinesRead(), 0u);
}

}  // namespace
}  // namespace tarvonel
