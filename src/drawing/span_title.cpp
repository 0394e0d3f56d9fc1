/*
 * Builds a two-line title and settles its fonts and heights once, in the constructor, so that a
 * layout can ask for the height before anything is drawn. Draw then uses the stored texts, fonts
 * and width, which keeps the wrapping the same as when it was measured.
 */
#include "span_title.h"

#include <QLocale>

namespace tarvonel {

SpanTitle::SpanTitle(const QString& what, const SpanCaption& caption, const QString& more, double width,
                     const TextScale& scale, double pixels)
    : first_(what), width_(std::max(1.0, width)) {
    const QLocale english(QLocale::English);
    // An empty first time stands for no spots; the extra text and filters are still added after
    // it.
    second_ = caption.firstTime.empty()
                  ? QStringLiteral("no spots")
                  : QStringLiteral("%1 to %2 UTC · %3 %4 · %5 spots")
                        .arg(QString::fromStdString(caption.firstTime), QString::fromStdString(caption.lastTime),
                             english.toString(static_cast<qulonglong>(caption.days)),
                             caption.days == 1 ? QStringLiteral("day") : QStringLiteral("days"),
                             english.toString(static_cast<qulonglong>(caption.spots)));
    if (!more.isEmpty()) second_ += QStringLiteral(" · ") + more;
    if (!caption.filters.empty()) second_ += QStringLiteral(" · ") + QString::fromStdString(caption.filters);
    // The preferred sizes as shares of the scale's unit.
    const double share = pixels / std::max(1.0, scale.unit);
    firstFont_ = FittedFont(first_, width_, scale, share, true);
    secondFont_ = FittedFont(second_, width_, scale, share * 0.8);
    // The extra 15% is spacing, which Draw's vertical centring splits above and below the text.
    firstHeight_ = WrappedHeight(first_, firstFont_, width_) * 1.15;
    secondHeight_ = WrappedHeight(second_, secondFont_, width_) * 1.15;
}

void SpanTitle::Draw(QPainter& painter, const QPointF& topLeft) const {
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(firstFont_);
    painter.drawText(QRectF(topLeft.x(), topLeft.y(), width_, firstHeight_), Qt::AlignCenter | Qt::TextWordWrap, first_);
    painter.setFont(secondFont_);
    painter.drawText(QRectF(topLeft.x(), topLeft.y() + firstHeight_, width_, secondHeight_),
                     Qt::AlignCenter | Qt::TextWordWrap, second_);
    painter.restore();
}

}  // namespace tarvonel
