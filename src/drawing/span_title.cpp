#include "span_title.h"

#include <QFontMetricsF>
#include <QLocale>

#include "drawing/picture_frame.h"

namespace tarvonel {

namespace {

// `text` centred in `box`, its font made smaller until it fits the width.
void DrawFitted(QPainter& painter, const QRectF& box, const QString& text, double pixels, bool bold) {
    QFont font = PictureFont(pixels, bold);
    for (double size = pixels; size > 8 && QFontMetricsF(font).horizontalAdvance(text) > box.width(); size *= 0.92) {
        font = PictureFont(size, bold);
    }
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

void DrawSpanTitle(QPainter& painter, const QRectF& area, const QString& what, const SpanCaption& caption,
                   const QString& more) {
    painter.save();
    const QLocale english(QLocale::English);
    QString span = caption.firstTime.empty()
                       ? QStringLiteral("no spots")
                       : QStringLiteral("%1 to %2 UTC · %3 %4 · %5 spots")
                             .arg(QString::fromStdString(caption.firstTime), QString::fromStdString(caption.lastTime),
                                  english.toString(static_cast<qulonglong>(caption.days)),
                                  caption.days == 1 ? QStringLiteral("day") : QStringLiteral("days"),
                                  english.toString(static_cast<qulonglong>(caption.spots)));
    if (!more.isEmpty()) span += QStringLiteral(" · ") + more;
    if (!caption.filters.empty()) span += QStringLiteral(" · ") + QString::fromStdString(caption.filters);
    const double line = area.height() / 2;
    painter.setPen(Qt::black);
    DrawFitted(painter, QRectF(area.left(), area.top(), area.width(), line), what, line * 0.62, true);
    DrawFitted(painter, QRectF(area.left(), area.top() + line, area.width(), line), span, line * 0.5, false);
    painter.restore();
}

}  // namespace tarvonel
