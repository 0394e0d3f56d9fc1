#include "drawing/png_encoding.h"

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

// An odd width, so that the rows of RGB bytes are not a multiple of four long, and
// colours that differ in each channel, with the sharp edges and near colours of a
// drawing.
QImage Sample() {
    QImage image(37, 23, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (x == y) image.setPixel(x, y, qRgb(200, 30, 40));
            else if (x > 30) image.setPixel(x, y, qRgb(214, 232, 245));
            else if ((x + 2 * y) % 7 == 0) image.setPixel(x, y, qRgb(x * 6, y * 11, 255 - x - y));
        }
    }
    return image;
}

TEST(EncodePng, GivesAnOpaquePngOfTheSamePixels) {
    const QImage picture = Sample();
    const QByteArray bytes = EncodePng(picture);
    ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(bytes, "PNG"));
    EXPECT_EQ(decoded.size(), QSize(37, 23));
    EXPECT_FALSE(decoded.hasAlphaChannel());
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) ASSERT_EQ(decoded.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(decoded.pixel(5, 5), qRgb(200, 30, 40));
    EXPECT_EQ(decoded.pixel(36, 0), qRgb(214, 232, 245));
    EXPECT_EQ(decoded.pixel(1, 3), qRgb(6, 33, 251));
}

}  // namespace
}  // namespace tarvonel
