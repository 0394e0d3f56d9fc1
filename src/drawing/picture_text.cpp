/*
 * Turns shares of a picture's size into fonts in whole pixels and makes text fit a width.
 * TextScaleOf takes the unit and the smallest size from the area and style; TextScale and
 * FittedFont work from those two numbers. The fonts start in PictureFont, so family and rounding
 * agree. WrappedHeight then tells how much room a chosen font needs once its text wraps.
 */
#include "picture_text.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>

namespace tarvonel {

namespace {

constexpr double kSmallestPixels = 8.0;
// A file's smallest text: 9 px at most sizes up to 720 px, 1/80 of the longer side above.
constexpr double kFileMinPixels = 9.0;
constexpr double kFileMinShare = 1.0 / 80.0;

}  // namespace

double TextScale::Pixels(double share) const { return std::max(minPixels, unit * share); }

// Unchanged up to a unit of 1000; at 2000 a width of 0.8 becomes 1.6.
double TextScale::Line(double width) const { return std::max(width, width * unit / 1000.0); }

QFont TextScale::Font(double share, bool bold) const { return PictureFont(Pixels(share), bold); }

QFont PictureFont(double pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(static_cast<int>(kSmallestPixels), static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

QFont FittedFont(const QString& text, double width, const TextScale& scale, double share, bool bold) {
    QFont font = PictureFont(scale.Pixels(share), bold);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    // An empty text measures 0 and leaves here, before the division by its width.
    if (textWidth <= width || textWidth <= 0.0) return font;
    // Text width is close to proportional to the font size.
    const double fitted = std::max(scale.minPixels, std::floor(font.pixelSize() * width / textWidth));
    font = PictureFont(fitted, bold);
    // The smallest size in whole pixels, rounded as PictureFont rounds it (12.5 gives 13).
    const int smallest = PictureFont(scale.minPixels, bold).pixelSize();
    // Hinting and rounding can leave the scaled font slightly too wide, so it steps down a pixel
    // at a time. At the smallest size it stops even if the text is still wider: callers must then
    // wrap or shorten it.
    while (font.pixelSize() > smallest && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

double WrappedHeight(const QString& text, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    return metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap | Qt::AlignHCenter, text)
        .height();
}

TextScale TextScaleOf(const QRectF& area, const PictureStyle& style) {
    const double smallest = style.minFontPixels > 0 ? style.minFontPixels
                                                    : FileMinFontPixels(static_cast<int>(area.width()),
                                                                        static_cast<int>(area.height()));
    return {std::min(area.width(), area.height()), smallest};
}

double FileMinFontPixels(int width, int height) {
    // 1600 by 900 gives 20 px; 640 by 480 would give 8, so it gets 9.
    return std::max(kFileMinPixels, std::max(width, height) * kFileMinShare);
}

}  // namespace tarvonel
