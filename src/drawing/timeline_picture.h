#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>

#include "analysis/span_caption.h"
#include "analysis/timeline_table.h"
#include "drawing/picture_style.h"

namespace tarvonel {

// The timeline picture's size: `size` wide, three fifths of it high.
QSize TimelinePictureSize(int size);

// The timeline of `table`: dates across; the median SNR of each step as a line per
// band (one colour each, broken where a step has no spot), on the left axis; the
// spots of each step as faint bars, stacked by band, on the right axis; a legend of the
// bands. Laid out from the area's width and height, no text smaller than `style`
// asks (else a file's).
void DrawTimeline(QPainter& painter, const QRectF& area, const TimelineTable& table, const SpanCaption& caption,
                  const PictureStyle& style = {});

// The size DrawTimeline needs in `given`: `given`, higher where the plot would be
// too low for its labels at the style's text.
QSize TimelineFitSize(const TimelineTable& table, const SpanCaption& caption, QSize given, const PictureStyle& style);

}  // namespace tarvonel
