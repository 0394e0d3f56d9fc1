#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "analysis/span_caption.h"
#include "drawing/picture_text.h"

namespace tarvonel {

// A picture's title over days, in two lines on lines of `width`: `what` in bold,
// then "<first> to <last> UTC · N days · M spots" and `more` (when not empty). Each
// line takes its preferred size of `scale` (`pixels` for the first), smaller to fit
// the width, and wraps where even the smallest text does not fit, so that none is cut.
class SpanTitle {
public:
    SpanTitle(const QString& what, const SpanCaption& caption, const QString& more, double width,
              const TextScale& scale, double pixels);

    double Height() const { return firstHeight_ + secondHeight_; }
    void Draw(QPainter& painter, const QPointF& topLeft) const;

private:
    QString first_, second_;
    QFont firstFont_, secondFont_;
    double width_, firstHeight_, secondHeight_;
};

}  // namespace tarvonel
