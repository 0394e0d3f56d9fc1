#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "byte_source.h"

namespace tarvonel {

// Streams the lines of a whole-file text: a line ends at CR LF, at a lone CR or at
// a lone LF; a last line without a line end is kept; a NUL ends the text. Memory
// stays at one buffer (larger only for a line longer than it), whatever the size.
// The source is read once, front to back, so a pipe works as well as a file.
class CrOrLfLineReader {
public:
    // Raises "Cannot open file "%s". %s".
    explicit CrOrLfLineReader(const std::filesystem::path& path);
    explicit CrOrLfLineReader(std::unique_ptr<ByteSource> source);
    CrOrLfLineReader(const CrOrLfLineReader&) = delete;
    CrOrLfLineReader& operator=(const CrOrLfLineReader&) = delete;

    // The next line without its line end; valid until the next call. False at the end.
    bool Next(std::string_view& line);

    // The next line that begins with `head`, passing over the others: what a loop of
    // Next would find, but lines that end in a plain LF are searched and counted in
    // one vector pass (ScanLineStarts) without visiting each one. `head` must not be
    // empty, nor hold a CR, LF or NUL.
    bool NextStartingWith(std::string_view head, std::string_view& line);

    // Lines given or passed over so far; at the end, the file's line count.
    std::size_t LinesRead() const { return lines_; }
    // Bytes of the source behind the lines read so far.
    std::size_t BytesRead() const { return consumed_ + pos_; }
    // The source's size when known ahead (see ByteSource::Size).
    std::optional<std::size_t> SourceSize() const { return source_->Size(); }
    // The line, counted from 1, on which a NUL ended the text early; 0 when none did.
    std::size_t NulLine() const { return nulLine_; }

private:
    bool Refill();  // false when nothing more could be read

    std::unique_ptr<ByteSource> source_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::size_t consumed_ = 0;  // bytes dropped from the front of the buffer
    std::size_t lines_ = 0;
    std::size_t nulLine_ = 0;
    bool eof_ = false;     // the source has no more bytes
    bool done_ = false;  // the text has ended (end of file or NUL)
};

}  // namespace tarvonel
