#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>

#include "analysis/span_caption.h"
#include "analysis/timeline_table.h"

namespace tarvonel {

// The timeline picture's size: `size` wide, three fifths of it high.
QSize TimelinePictureSize(int size);

// The timeline of `table`: dates across; the median SNR of each step as a line per
// band (one colour each, broken where a step has no spot), on the left axis; the
// spots of each step as faint bars, stacked by band, on the right axis; a legend of
// the bands.
void DrawTimeline(QPainter& painter, const QRectF& area, const TimelineTable& table, const SpanCaption& caption);

}  // namespace tarvonel
