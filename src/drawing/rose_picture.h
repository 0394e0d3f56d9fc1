#pragma once

#include <vector>

#include <QPainter>
#include <QRectF>
#include <QSize>

#include "analysis/picture_caption.h"
#include "analysis/rose_table.h"

namespace tarvonel {

// The size of a rose picture whose single rose is `size` pixels square: one rose
// per band side by side (up to four a row) when the rows hold several bands.
QSize RosePictureSize(const std::vector<RoseRow>& rows, int size);

// The bearing rose of `rows` (BuildRoseTable) in `area`: north at the top,
// bearings clockwise, one bar per sector as long as its spot count and coloured
// by its median SNR; one small rose per band.
void DrawRose(QPainter& painter, const QRectF& area, const std::vector<RoseRow>& rows, int sectorDegrees,
              const PictureCaption& caption);

}  // namespace tarvonel
