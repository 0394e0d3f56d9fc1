#pragma once

#include <filesystem>
#include <functional>

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

namespace tarvonel {

enum class PictureFormat { Png, Svg };

using DrawPicture = std::function<void(QPainter&, const QRectF&)>;

// The picture as an image of `size` pixels, or of `size` times `devicePixelRatio`
// device pixels for a screen that has that many to each of its pixels.
QImage RenderPicture(QSize size, const DrawPicture& draw, double devicePixelRatio = 1.0);

// Writes the picture to `target` in `format`, whole or not at all (through a
// temporary file and one rename). Raises "Cannot create file ..." on failure.
void SavePicture(const std::filesystem::path& target, PictureFormat format, QSize size, const DrawPicture& draw);

// PNG unless the name ends in ".svg" (any case).
PictureFormat PictureFormatOf(const std::filesystem::path& target);

}  // namespace tarvonel
