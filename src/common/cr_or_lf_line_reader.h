#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "byte_source.h"
#include "common/line_source.h"

namespace tarvonel {

// Streams the lines of a whole-file text: a line ends at CR LF, at a lone CR or at
// a lone LF; a last line without a line end is kept; a NUL ends the text (and what
// stands before it on its line is a last line, or, for a spot text, dropped: see
// CutLine). Memory
// stays at one buffer, whatever the size: a line longer than the reader takes is an
// error. The source is read once, front to back, so a pipe works as well as a file.
class CrOrLfLineReader final : public LineSource {
public:
    // No RBN spot line is near this: the longest are under 200 bytes. Kept at 64 KB,
    // so that a file that is no spot file (one line of gigabytes) is refused before
    // the buffer grows.
    static constexpr std::size_t kLongestSpotLine = 64 * 1024;
    // No limit on a line's length.
    static constexpr std::size_t kAnyLength = SIZE_MAX;

    // The buffer's size: for spot files, long runs that still stay in a core's own
    // cache beside what the thread works on between its scans (the partners' answers,
    // the output): a 1 MB buffer on the thread that also keeps the lines cost the
    // generated day half as much time again, by the misses.
    static constexpr std::size_t kSpotChunk = 128 << 10;

    // What becomes of the text before a NUL on the NUL's line. A table keeps it as
    // its last line, as a table has always been loaded. A spot text drops it: a
    // spot line cut short is damaged, and its fields would be taken for a spot's
    // (a partner "OE3" for "OE3XYZ"). Either way the line counts among those read.
    enum class CutLine { Keep, Drop };

    // Raises "Cannot open file "%s". %s".
    explicit CrOrLfLineReader(const std::filesystem::path& path, std::size_t longestLine = kLongestSpotLine,
                              std::size_t chunk = kSpotChunk, CutLine cutLine = CutLine::Keep);
    explicit CrOrLfLineReader(std::unique_ptr<ByteSource> source, std::size_t longestLine = kLongestSpotLine,
                              std::size_t chunk = kSpotChunk, CutLine cutLine = CutLine::Keep);
    // A reader of nothing yet, for Restart.
    explicit CrOrLfLineReader(std::size_t longestLine = kLongestSpotLine, std::size_t chunk = kSpotChunk,
                              CutLine cutLine = CutLine::Keep);
    CrOrLfLineReader(const CrOrLfLineReader&) = delete;
    CrOrLfLineReader& operator=(const CrOrLfLineReader&) = delete;

    // The next line without its line end; valid until the next call. False at the
    // end. Raises "line N of "<source>" is longer than 65536 bytes: this is no RBN
    // spot file" for a line longer than longestLine.
    bool Next(std::string_view& line) override;

    // The next line that begins with `head`, passing over the others: what a loop of
    // Next would find, but lines that end in a plain LF are searched and counted in
    // one vector pass (ScanLineStarts) without visiting each one. `head` must not be
    // empty, nor hold a CR, LF or NUL.
    bool NextStartingWith(std::string_view head, std::string_view& line) override;

    // The next line that holds `needle` anywhere, found the same way (ScanLineHolding).
    // `needle` must not be empty, nor hold a CR, LF or NUL.
    bool NextContaining(std::string_view needle, std::string_view& line) override;

    // Lines given or passed over so far; at the end, the file's line count.
    std::size_t LinesRead() const override { return lines_; }
    // Bytes of the source behind the lines read so far.
    std::uintmax_t BytesRead() const override { return consumed_ + pos_; }
    // The line, counted from 1, on which a NUL ended the text early; 0 when none did.
    std::size_t NulLine() const override { return nulLine_; }

    // Reads `source` from its start, as a new reader would, in the buffer it has: one
    // reader serves one input after another without taking new memory for each. A
    // null source lets the last one go: the reader then reads nothing.
    void Restart(std::unique_ptr<ByteSource> source);

private:
    bool Refill();  // false when nothing more could be read
    void CheckLength(std::size_t length) const;
    std::string_view Buffered() const { return {buffer_.data() + pos_, end_ - pos_}; }

    std::unique_ptr<ByteSource> source_;
    std::size_t longestLine_;
    CutLine cutLine_;
    std::size_t chunk_;
    std::vector<char> buffer_;
    std::size_t capacity_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::size_t consumed_ = 0;  // bytes dropped from the front of the buffer
    std::size_t lines_ = 0;
    std::size_t nulLine_ = 0;
    bool eof_ = false;   // the source has no more bytes
    bool done_ = false;  // the text has ended (end of file or NUL)
};

}  // namespace tarvonel
