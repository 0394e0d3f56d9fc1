// The line reader's searches against reading every line: NextStartingWith and
// NextContaining must give exactly the lines, the line count and the NUL line that a
// loop of Next gives with a plain test of each line, however the text is cut into
// reads; and the block and byte builds of each scan must stop at one place.
// Input: one byte for the read size, the searched text up to the first "|", then
// the spot text.

#include <algorithm>
#include <string>
#include <vector>

#include "common/cr_or_lf_line_reader.h"
#include "common/line_start_scan.h"
#include "fuzz_support.h"

namespace {

using namespace tarvonel;

class Pieces : public ByteSource {
public:
    Pieces(std::string_view text, std::size_t piece) : text_(text), piece_(piece) {}
    std::size_t Read(char* into, std::size_t size) override {
        const std::size_t got = std::min({size, piece_, text_.size() - at_});
        std::copy_n(text_.data() + at_, got, into);
        at_ += got;
        return got;
    }
    // Known, so the reader's buffer is the text's size, not a megabyte per input.
    std::optional<std::size_t> Size() const override { return text_.size(); }
    std::string Name() const override { return "fuzz.csv"; }

private:
    std::string_view text_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

struct Reading {
    std::vector<std::string> lines;
    std::size_t linesRead = 0;
    std::size_t nulLine = 0;
    std::string error;
};

template <typename Next>
Reading ReadWith(std::string_view text, std::size_t piece, Next next) {
    Reading reading;
    CrOrLfLineReader reader(std::make_unique<Pieces>(text, piece));
    try {
        std::string_view line;
        while (next(reader, line)) reading.lines.emplace_back(line);
    } catch (const AppError& e) {
        reading.error = e.what();
    }
    reading.linesRead = reader.LinesRead();
    reading.nulLine = reader.NulLine();
    return reading;
}

void Same(const Reading& a, const Reading& b, const char* what) {
    if (a.lines != b.lines || a.linesRead != b.linesRead || a.nulLine != b.nulLine || a.error != b.error) {
        fuzz::Fail(std::string(what) + " differs from reading every line");
    }
}

void SameStop(LineStartStop a, LineStartStop b, const char* what) {
    if (a.lineStart != b.lineStart || a.lineFeeds != b.lineFeeds || a.found != b.found) {
        fuzz::Fail(std::string(what) + ": the block and byte scans stop apart");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    if (input.empty()) return 0;
    const std::size_t piece = static_cast<unsigned char>(input[0]) % 64 + 1;
    const std::string_view rest = input.substr(1);
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos || bar == 0) return 0;
    const std::string_view searched = rest.substr(0, bar);
    if (searched.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return 0;
    const std::string_view text = rest.substr(bar + 1);

    const Reading starting = ReadWith(text, piece, [&](CrOrLfLineReader& r, std::string_view& line) {
        return r.NextStartingWith(searched, line);
    });
    const Reading startingByLines = ReadWith(text, piece, [&](CrOrLfLineReader& r, std::string_view& line) {
        while (r.Next(line)) {
            if (line.starts_with(searched)) return true;
        }
        return false;
    });
    Same(starting, startingByLines, "NextStartingWith");
    const Reading containing = ReadWith(text, piece, [&](CrOrLfLineReader& r, std::string_view& line) {
        return r.NextContaining(searched, line);
    });
    const Reading containingByLines = ReadWith(text, piece, [&](CrOrLfLineReader& r, std::string_view& line) {
        while (r.Next(line)) {
            if (line.find(searched) != std::string_view::npos) return true;
        }
        return false;
    });
    Same(containing, containingByLines, "NextContaining");

#if TARVONEL_LINE_SCAN_BLOCKS
    // Below the length where the block scan may stop early, both stop at one place.
    if (text.size() < kScanPassesLinesUpTo) {
        SameStop(ScanLineStartsByBlocks(text, searched), ScanLineStartsByBytes(text, searched), "ScanLineStarts");
        SameStop(ScanLineHoldingByBlocks(text, searched), ScanLineHoldingByBytes(text, searched), "ScanLineHolding");
    }
#endif
    return 0;
}
