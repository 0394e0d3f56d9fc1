#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

#include "analysis/picture_caption.h"

namespace tarvonel {

// The parts of a picture around its drawing: title lines at the top, the SNR
// legend and a note at the bottom.
struct PictureFrame {
    QRectF title;
    QRectF drawing;
    QRectF legend;
    QRectF note;  // bottom right, small
};

PictureFrame LayOutFrame(const QRectF& area);

// "<what> of <beacon> from <grid>" above "<first> to <last> · N spots (M without bearing)".
void DrawTitle(QPainter& painter, const QRectF& area, const QString& what, const PictureCaption& caption);

// A font of `pixels` height for text inside a picture.
QFont PictureFont(double pixels, bool bold = false);

}  // namespace tarvonel
