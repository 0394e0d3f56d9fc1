#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "drawing/picture_style.h"

namespace tarvonel {

// The sizes of a picture's text. Each text has a preferred size, a share of the
// picture's smaller side (`unit`), and none is ever smaller than `minPixels`: the
// window passes its own font's size, a file one fitting its pixel size.
struct TextScale {
    double unit = 1000.0;
    double minPixels = 9.0;

    double Pixels(double share) const;
    QFont Font(double share, bool bold = false) const;
    // A line's width: `width` up to a picture of 1000 pixels, growing with larger ones.
    double Line(double width) const;
};

// A font of `pixels` height for text inside a picture.
QFont PictureFont(double pixels, bool bold = false);

// The font for `text` on one line of `width`: the preferred size of `scale`, made
// smaller down to its minimum while the text is wider than `width`.
QFont FittedFont(const QString& text, double width, const TextScale& scale, double share, bool bold = false);

// The height `text` takes in `font` on lines of `width`, wrapped at spaces.
double WrappedHeight(const QString& text, const QFont& font, double width);

// The text of a picture filling `area`, no smaller than `style` asks, or than a
// file of that size has when it asks for nothing.
TextScale TextScaleOf(const QRectF& area, const PictureStyle& style);

// The smallest size a file's text has: readable at 200 pixels, and growing with the
// picture so that a large image is not all small print.
double FileMinFontPixels(int width, int height);

}  // namespace tarvonel
