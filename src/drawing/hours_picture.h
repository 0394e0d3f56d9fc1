#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>

#include "analysis/hours_table.h"
#include "analysis/span_caption.h"
#include "drawing/picture_style.h"

namespace tarvonel {

// The size of the hour-of-day picture of `table`, `size` pixels wide: one panel, or
// one per band, two or more to a line; many bands make it taller. Raises when the
// panels of so many bands are too narrow to show their hours at that width.
QSize HoursPictureSize(const HoursTable& table, int size);

// One heat map per band of the table (or one for all bands), sharing one scale: UTC
// hours across, sectors of bearing down with north at the top and the partners
// without bearing last; a cell's colour is its spots on a log scale or, with
// coverage, the share of the listening skimmers that heard the call. Cells without
// a spot (with coverage: without a listener) are grey.
// Laid out from the area's width and height: the plots take the height left by the
// title and the legend, and no text is smaller than `style` asks (else a file's).
void DrawHours(QPainter& painter, const QRectF& area, const HoursTable& table, const SpanCaption& caption,
               const PictureStyle& style = {});

// The size DrawHours needs to show `table` in `given`: `given`, higher where its
// rows, labels and legend do not fit at the style's text.
QSize HoursFitSize(const HoursTable& table, const SpanCaption& caption, QSize given, const PictureStyle& style);

}  // namespace tarvonel
