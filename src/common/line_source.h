#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvonel {

// A stream of text lines read once, front to back: a spot file, a zip member, and
// one day a live feed. What a searcher needs of its input and nothing more, so that
// a new kind of input is one more of these.
class LineSource {
public:
    virtual ~LineSource() = default;

    // The next line without its line end; valid until the next call. False at the end.
    virtual bool Next(std::string_view& line) = 0;
    // The next line that begins with `head`, or that holds `needle` anywhere, passing
    // over the others. A source that can pass over lines without visiting each one
    // does so; these go line by line. Neither text is empty or holds a CR, LF or NUL.
    virtual bool NextStartingWith(std::string_view head, std::string_view& line);
    virtual bool NextContaining(std::string_view needle, std::string_view& line);

    // Lines given or passed over so far; at the end, the source's line count.
    virtual std::size_t LinesRead() const = 0;
    // Bytes of the source behind the lines read so far: what progress counts.
    virtual std::uintmax_t BytesRead() const = 0;
    // The line, counted from 1, on which a NUL ended the text early; 0 when none did.
    virtual std::size_t NulLine() const = 0;
};

}  // namespace tarvonel
