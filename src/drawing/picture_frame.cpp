#include "picture_frame.h"

#include <algorithm>

#include <QLocale>

namespace tarvonel {

QFont PictureFont(double pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(8, static_cast<int>(pixels)));
    font.setBold(bold);
    return font;
}

PictureFrame LayOutFrame(const QRectF& area) {
    const double unit = std::min(area.width(), area.height());
    const double titleHeight = std::max(36.0, unit * 0.085);
    const double legendHeight = std::max(26.0, unit * 0.055);
    const double margin = std::max(4.0, unit * 0.01);
    PictureFrame frame;
    frame.title = QRectF(area.left() + margin, area.top() + margin, area.width() - 2 * margin, titleHeight);
    frame.legend = QRectF(area.left() + margin, area.bottom() - margin - legendHeight, area.width() * 0.62,
                          legendHeight);
    frame.note = QRectF(frame.legend.right(), frame.legend.top(), area.right() - margin - frame.legend.right(),
                        legendHeight);
    frame.drawing = QRectF(area.left() + margin, frame.title.bottom() + margin, area.width() - 2 * margin,
                           frame.legend.top() - frame.title.bottom() - 2 * margin);
    return frame;
}

void DrawTitle(QPainter& painter, const QRectF& area, const QString& what, const PictureCaption& caption) {
    painter.save();
    painter.setPen(Qt::black);
    const double line = area.height() / 2;
    painter.setFont(PictureFont(line * 0.72, true));
    const QString first = QStringLiteral("%1 of %2 from %3")
                              .arg(what, QString::fromStdString(caption.beacon), QString::fromStdString(caption.grid));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignCenter, first);
    QString second = caption.firstDate.empty()
                         ? QStringLiteral("no spots")
                         : QStringLiteral("%1 to %2 · %3 spots")
                               .arg(QString::fromStdString(caption.firstDate), QString::fromStdString(caption.lastDate),
                                    QLocale(QLocale::English).toString(caption.spots));
    if (caption.spotsWithoutBearing > 0)
        second += QStringLiteral(" (%1 without bearing)").arg(QLocale(QLocale::English).toString(caption.spotsWithoutBearing));
    painter.setFont(PictureFont(line * 0.55));
    painter.drawText(QRectF(area.left(), area.top() + line, area.width(), line), Qt::AlignCenter, second);
    painter.restore();
}

}  // namespace tarvonel
