/*
 * Maps SNR values to colours and draws the matching scale bar. SnrColour blends between two
 * neighbouring stops, and DrawSnrScale gives the same evenly spaced stops to a gradient, so a
 * colour in a picture can be read off the bar. Both take their range from the same two limits.
 * ScaleLabelsBelow lets a layout reserve the room under the bar beforehand.
 */
#include "snr_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QFontMetricsF>
#include <QLinearGradient>


namespace tarvonel {

namespace {

// The ticks go up from the low end in tens, so the range must be a multiple of 10 for the top
// label to appear.
constexpr double kLowDb = 0.0;
constexpr double kHighDb = 40.0;
// viridis at 0, 0.25, 0.5, 0.75, 1 (van der Walt and Smith, matplotlib).
constexpr std::array<QRgb, 5> kStops = {0xff440154, 0xff3b528b, 0xff21918c, 0xff5ec962, 0xfffde725};

QColor Blend(QRgb a, QRgb b, double t) {
    return QColor::fromRgbF(static_cast<float>(qRed(a) / 255.0 * (1 - t) + qRed(b) / 255.0 * t),
                            static_cast<float>(qGreen(a) / 255.0 * (1 - t) + qGreen(b) / 255.0 * t),
                            static_cast<float>(qBlue(a) / 255.0 * (1 - t) + qBlue(b) / 255.0 * t));
}

}  // namespace

QColor SnrColour(const std::optional<double>& db) {
    if (!db) return QColor(0xa0, 0xa0, 0xa0);
    // Position counted in stops: 25 dB gives 2.5, halfway between the third and fourth colours.
    const double t = std::clamp((*db - kLowDb) / (kHighDb - kLowDb), 0.0, 1.0) * (kStops.size() - 1);
    // At 40 dB and above t is 4, which has no stop after it; index 3 with a blend of 1 gives the
    // last colour.
    const std::size_t i = std::min(static_cast<std::size_t>(t), kStops.size() - 2);
    return Blend(kStops[i], kStops[i + 1], t - static_cast<double>(i));
}

// The tick's 0.3 and the label's 1.0 font heights in DrawSnrScale; change them together.
double ScaleLabelsBelow(const QFont& font) { return QFontMetricsF(font).height() * 1.3; }

void DrawSnrScale(QPainter& painter, const QRectF& bar, const QFont& font, double lineWidth) {
    painter.save();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    for (std::size_t i = 0; i < kStops.size(); ++i)
        gradient.setColorAt(static_cast<double>(i) / (kStops.size() - 1), QColor(kStops[i]));
    painter.setPen(QPen(Qt::black, lineWidth));
    painter.setBrush(gradient);
    painter.drawRect(bar);
    const double tick = metrics.height() * 0.3;
    for (int db = static_cast<int>(kLowDb); db <= static_cast<int>(kHighDb); db += 10) {
        const double x = bar.left() + bar.width() * (db - kLowDb) / (kHighDb - kLowDb);
        painter.drawLine(QPointF(x, bar.bottom()), QPointF(x, bar.bottom() + tick));
        QString text = QString::number(db);
        if (db == static_cast<int>(kLowDb)) text = QStringLiteral("≤") + text;
        if (db == static_cast<int>(kHighDb)) text = QStringLiteral("≥") + text;
        // Half the label plus a pixel of slack on each side, centring the text on its tick.
        const double half = metrics.horizontalAdvance(text) / 2 + 1;
        painter.drawText(QRectF(x - half, bar.bottom() + tick, 2 * half, metrics.height()), Qt::AlignHCenter, text);
    }
    painter.restore();
}

}  // namespace tarvonel
