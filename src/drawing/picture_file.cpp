/*
 * Runs one drawing callback on either a raster image or an SVG generator. In both cases it passes
 * the area as a rectangle of `size` at the origin, so the callback needs no knowledge of the
 * format. The PNG path goes through RenderPicture, and both formats gather in memory before a
 * single write to the target.
 */
#include "picture_file.h"

#include <QBuffer>
#include <QSvgGenerator>

#include "common/app_error.h"
#include "common/file_writer.h"
#include "common/path_text.h"
#include "drawing/gui_application.h"
#include "drawing/png_encoding.h"

namespace tarvonel {

QImage RenderPicture(QSize size, const DrawPicture& draw, double devicePixelRatio) {
    EnsureGuiApplication();
    // The buffer counts device pixels while the callback draws in `size`: 800x600 at a ratio of 2
    // gives a 1600x1200 image, still painted as 800x600.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

void SavePicture(const std::filesystem::path& target, PictureFormat format, QSize size, const DrawPicture& draw) {
    EnsureGuiApplication();
    QByteArray bytes;
    if (format == PictureFormat::Png) {
        bytes = EncodePng(RenderPicture(size, draw));
        // An empty result means the encoding failed; throwing here leaves the target untouched.
        if (bytes.isEmpty()) throw CannotCreateFile(PathText(target), "The PNG image could not be made");
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Tarvonel"));
        QPainter painter(&svg);
        draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        // The generator writes its document out when the painter ends, so `bytes` is complete only
        // after this.
        painter.end();
    }
    WriteFileReplacing(target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

PictureFormat PictureFormatOf(const std::filesystem::path& target) {
    const QString extension = QString::fromStdString(target.extension().string()).toLower();
    return extension == QStringLiteral(".svg") ? PictureFormat::Svg : PictureFormat::Png;
}

}  // namespace tarvonel
