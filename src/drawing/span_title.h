#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

#include "analysis/span_caption.h"

namespace tarvonel {

// A picture's title over days, in two lines that fit `area`: `what` in bold, then
// "<first> to <last> UTC · N days · M spots" and `more` (when not empty).
void DrawSpanTitle(QPainter& painter, const QRectF& area, const QString& what, const SpanCaption& caption,
                   const QString& more = {});

}  // namespace tarvonel
