/*
 * Builds the title data of a picture over days, turning the side and the times into text. A
 * missing time leaves its text empty, and `filters` stays empty for the caller to set.
 */
#include "span_caption.h"

#include "common/utc_time.h"

namespace tarvonel {

SpanCaption MakeSpanCaption(std::string call, Side side, std::string grid, std::optional<std::int64_t> firstTime,
                            std::optional<std::int64_t> lastTime, std::size_t days, std::uint64_t spots) {
    SpanCaption caption;
    caption.call = std::move(call);
    caption.side = std::string(SideName(side));
    caption.grid = std::move(grid);
    if (firstTime) caption.firstTime = MinuteText(*firstTime);
    if (lastTime) caption.lastTime = MinuteText(*lastTime);
    caption.days = days;
    caption.spots = spots;
    return caption;
}

}  // namespace tarvonel
