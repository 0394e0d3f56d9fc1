#pragma once

#include <cstddef>
#include <string_view>

namespace tarvonel {

// Where a scan for line starts stopped, in a text that begins at a line start.
struct LineStartStop {
    std::size_t lineStart = 0;  // the start of the line the scan stopped at
    std::size_t lineFeeds = 0;  // LF bytes before lineStart
    bool found = false;         // the line there begins with the head in full
};

// The first line of `text` that begins with `head`, found in one pass that also
// counts the LF bytes passed over: a byte-at-a-time loop over every line costs
// several times more than reading the file. The scan stops early, found = false, at
// the start of the first line that holds a CR or a NUL (those lines need the full
// line-end rules) or that is too near the end of the text to compare with the head;
// with neither, it stops after the last LF. `head` must not be empty, nor hold a CR,
// LF or NUL.
LineStartStop ScanLineStarts(std::string_view text, std::string_view head);

}  // namespace tarvonel
