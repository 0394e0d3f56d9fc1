#pragma once

#include <vector>

#include <QPainter>
#include <QRectF>
#include <QSize>

#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"
#include "drawing/picture_style.h"

namespace tarvonel {

// The size of a rose picture file whose longer side is `size` pixels: a square for
// one rose; for several bands, as wide and high as their roses' rows and columns.
QSize RosePictureSize(const std::vector<RoseRow>& rows, int size);

// The bearing rose of `rows` (BuildRoseTable) in `area`: north at the top,
// bearings clockwise, one bar per sector as long as its spot count and coloured
// by its median SNR; one rose per band, in the rows' band order by frequency, each
// titled with its band and spots, laid out to make them as large as `area` allows.
// Labels that would not fit at the style's smallest text are left out.
void DrawRose(QPainter& painter, const QRectF& area, const std::vector<RoseRow>& rows, int sectorDegrees,
              const PictureCaption& caption, const PictureStyle& style = {});

// The size DrawRose needs in `given`: `given`, higher where the title and the
// scale at the style's text leave too little for the roses.
QSize RoseFitSize(const std::vector<RoseRow>& rows, int sectorDegrees, const PictureCaption& caption, QSize given,
                  const PictureStyle& style);

}  // namespace tarvonel
