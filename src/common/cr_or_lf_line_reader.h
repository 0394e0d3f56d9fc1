#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "byte_source.h"

namespace tarvonel {

// Streams the lines of a whole-file text: a line ends at CR LF, at a lone CR or at
// a lone LF; a last line without a line end is kept; a NUL ends the text. Memory
// stays at one buffer, whatever the size: a line longer than the reader takes is an
// error. The source is read once, front to back, so a pipe works as well as a file.
class CrOrLfLineReader {
public:
    // No RBN spot line is near this: the longest are under 200 bytes. Kept at 64 KB,
    // so that a file that is no spot file (one line of gigabytes) is refused before
    // the buffer grows.
    static constexpr std::size_t kLongestSpotLine = 64 * 1024;
    // For the reference tables, which are kept whole in memory anyway.
    static constexpr std::size_t kAnyLength = SIZE_MAX;

    // The buffer's size: large for spot files, which are scanned in long runs; small
    // for tables, whose every line is copied out at once, so that a longer run buys
    // nothing there.
    static constexpr std::size_t kSpotChunk = 1 << 20;
    static constexpr std::size_t kTableChunk = 1 << 16;

    // Raises "Cannot open file "%s". %s".
    explicit CrOrLfLineReader(const std::filesystem::path& path, std::size_t longestLine = kLongestSpotLine,
                              std::size_t chunk = kSpotChunk);
    explicit CrOrLfLineReader(std::unique_ptr<ByteSource> source, std::size_t longestLine = kLongestSpotLine,
                              std::size_t chunk = kSpotChunk);
    CrOrLfLineReader(const CrOrLfLineReader&) = delete;
    CrOrLfLineReader& operator=(const CrOrLfLineReader&) = delete;

    // The next line without its line end; valid until the next call. False at the
    // end. Raises "line N of "<source>" is longer than 65536 bytes: this is no RBN
    // spot file" for a line longer than longestLine.
    bool Next(std::string_view& line);

    // The next line that begins with `head`, passing over the others: what a loop of
    // Next would find, but lines that end in a plain LF are searched and counted in
    // one vector pass (ScanLineStarts) without visiting each one. `head` must not be
    // empty, nor hold a CR, LF or NUL.
    bool NextStartingWith(std::string_view head, std::string_view& line);

    // The next line that holds `needle` anywhere, found the same way (ScanLineHolding).
    // `needle` must not be empty, nor hold a CR, LF or NUL.
    bool NextContaining(std::string_view needle, std::string_view& line);

    // Lines given or passed over so far; at the end, the file's line count.
    std::size_t LinesRead() const { return lines_; }
    // Bytes of the source behind the lines read so far.
    std::size_t BytesRead() const { return consumed_ + pos_; }
    // The line, counted from 1, on which a NUL ended the text early; 0 when none did.
    std::size_t NulLine() const { return nulLine_; }

private:
    bool Refill();  // false when nothing more could be read
    void CheckLength(std::size_t length) const;
    std::string_view Buffered() const { return {buffer_.data() + pos_, end_ - pos_}; }

    std::unique_ptr<ByteSource> source_;
    std::size_t longestLine_;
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
