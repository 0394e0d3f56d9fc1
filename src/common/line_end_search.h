#pragma once

#include <cstddef>
#include <string_view>

#include "line_start_scan.h"  // TARVONEL_LINE_SCAN_BLOCKS: whether the build has SSE2 blocks

namespace tarvonel {

// The position of the first LF, CR or NUL in `text`, the bytes at which a line may
// end; text.size() when it holds none. One pass, where three memchr calls (LF, then
// CR and NUL before it) cost more on lines of under a hundred bytes. Two builds of
// it, as for the scans: by 16-byte blocks with SSE2, and byte by byte.
std::size_t FindLineEnd(std::string_view text);
std::size_t FindLineEndByBytes(std::string_view text);
#if TARVONEL_LINE_SCAN_BLOCKS
std::size_t FindLineEndByBlocks(std::string_view text);
#endif

}  // namespace tarvonel
