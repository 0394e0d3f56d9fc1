#pragma once

#include <optional>

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include "analysis/compare_pairs.h"
#include "drawing/picture_style.h"

namespace tarvonel {

// The size of a comparison picture of `size` pixels: as wide as that, lower.
QSize ComparePictureSize(int size);

// The comparison of `pairs` in `area`: on the left a difference rose, north at the
// top and bearings clockwise, one wedge per sector of the partner's bearing, as
// long as its pair count and coloured by its median difference; on the right the
// median of all pairs and of each band with its 95% interval as a bar, 0 dB marked.
// Its text is no smaller than `style` asks, or than a file of that size has.
void DrawCompare(QPainter& painter, const QRectF& area, const ComparePairs& pairs, int sectorDegrees,
                 const PictureStyle& style = {});

// The size DrawCompare needs in `given`: `given`, higher where the rose or the rows
// of the bands would not fit at the style's text.
QSize CompareFitSize(const ComparePairs& pairs, QSize given, const PictureStyle& style);

// The diverging colour of a median difference A - B: white at 0 dB, red as A is
// louder, blue as B is louder, full at 10 dB either way. No difference is grey.
QColor DifferenceColour(const std::optional<double>& db);

}  // namespace tarvonel
