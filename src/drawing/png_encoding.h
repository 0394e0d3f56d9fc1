#pragma once

#include <QByteArray>
#include <QImage>

namespace tarvonel {

// The bytes of a PNG file of the picture, in RGB without alpha: the pictures are
// opaque. Empty when libpng fails (a PNG is never empty).
QByteArray EncodePng(const QImage& picture);

}  // namespace tarvonel
