#include "map_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <QFontMetricsF>
#include <QLocale>
#include <QPainterPath>

#include "analysis/rose_table.h"
#include "common/app_error.h"
#include "drawing/bearing_ring.h"
#include "drawing/land_projection.h"
#include "drawing/picture_frame.h"
#include "drawing/snr_scale.h"
#include "geodesy/great_circle.h"

namespace tarvonel {

namespace {

constexpr int kDetailedFromPixels = 1500;  // the 1:50m land (twelve times the points) from this disc diameter up

struct Plane {
    QPointF centre;
    double pixelsPerKm;
    QPointF operator()(const PlanePoint& p) const {
        return {centre.x() + p.x * pixelsPerKm, centre.y() - p.y * pixelsPerKm};
    }
};

// The sector edges, from the centre to the rim: the map read as the rose reads.
void DrawSectorEdges(QPainter& painter, const Plane& plane, double radiusKm, int sectorDegrees, double width) {
    if (sectorDegrees == 0) return;
    const double outer = radiusKm * plane.pixelsPerKm;
    painter.setPen(QPen(QColor(90, 90, 120, 140), width, Qt::DotLine));
    for (int degree = 0; degree < 360; degree += sectorDegrees) {
        const double a = degree * std::numbers::pi / 180.0;
        painter.drawLine(plane.centre, plane.centre + QPointF(std::sin(a), -std::cos(a)) * outer);
    }
}

// The range rings with their distances along the south-east diagonal, where no
// bearing label stands; a label that would touch the one before it, or reach out
// of the disc, is left out.
void DrawRangeRings(QPainter& painter, const Plane& plane, double radiusKm, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font);
    const double outer = radiusKm * plane.pixelsPerKm;
    QRectF last;
    for (double km = kMapRingKm; km < radiusKm + 1.0; km += kMapRingKm) {
        painter.setPen(QPen(QColor(120, 120, 140), width, Qt::DashLine));
        const double r = km * plane.pixelsPerKm;
        painter.drawEllipse(plane.centre, r, r);
        const QString label = QLocale(QLocale::English).toString(static_cast<int>(km)) + QStringLiteral(" km");
        const double width = metrics.horizontalAdvance(label) + 2;
        const QPointF at = plane.centre + QPointF(r, r) * 0.7071;
        const QRectF box(at.x() - width / 2, at.y() + 1, width, metrics.height());
        const QPointF farCorner = box.bottomRight() - plane.centre;
        if ((!last.isNull() && box.intersects(last)) || std::hypot(farCorner.x(), farCorner.y()) > outer) continue;
        painter.fillRect(box, QColor(255, 255, 255, 150));
        painter.setPen(QColor(50, 50, 70));
        painter.drawText(box, Qt::AlignCenter, label);
        last = box;
    }
}

// The great circles to the partners, see-through. On an image they are drawn solid
// on a layer of their own, which is laid over the map once: Qt blends a
// see-through line about ten times slower than it draws a solid one, and a day's
// thousands of lines took most of a picture's time. Where they cross, the layer
// shows the top line rather than a darker mix. A vector picture keeps one
// see-through line each.
void DrawPartnerLines(QPainter& painter, const PartnerMap& map, const std::vector<const MapPartner*>& order,
                      const Plane& plane, double unit) {
    constexpr float kLineOpacity = 0.55f;
    const double width = std::max(1.0, unit * 0.0015);
    auto* image = dynamic_cast<QImage*>(painter.device());
    if (image == nullptr) {
        for (const MapPartner* p : order) {
            QColor colour = SnrColour(p->bestDb);
            colour.setAlphaF(kLineOpacity);
            painter.setPen(QPen(colour, width));
            painter.drawLine(plane.centre, plane(AzimuthalEquidistant(map.centre, p->position)));
        }
        return;
    }
    QImage layer(image->size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(image->devicePixelRatio());
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    layerPainter.setRenderHint(QPainter::Antialiasing);
    layerPainter.setTransform(painter.transform());
    for (const MapPartner* p : order) {
        layerPainter.setPen(QPen(SnrColour(p->bestDb), width));
        layerPainter.drawLine(plane.centre, plane(AzimuthalEquidistant(map.centre, p->position)));
    }
    layerPainter.end();
    painter.save();
    painter.resetTransform();
    painter.setOpacity(kLineOpacity);
    painter.drawImage(QPointF(0, 0), layer);
    painter.restore();
}

// A partner's mark tells how its position was found: a dot at its own skim line's
// square, a diamond at the square of another call's line (a head of its call or its
// prefix matched), a square at its country's point. The last two are guesses.
void DrawMark(QPainter& painter, const QPointF& at, double size, PartnerFix::Source source) {
    switch (source) {
        case PartnerFix::Source::SkimPrefix: {
            const double r = size * 1.25;
            const QPointF corners[] = {at + QPointF(0, -r), at + QPointF(r, 0), at + QPointF(0, r), at + QPointF(-r, 0)};
            painter.drawPolygon(corners, 4);
            return;
        }
        case PartnerFix::Source::Country:
            painter.drawRect(QRectF(at.x() - size * 0.9, at.y() - size * 0.9, size * 1.8, size * 1.8));
            return;
        case PartnerFix::Source::Skim:
        case PartnerFix::Source::None: break;
    }
    painter.drawEllipse(at, size, size);
}

// The notes that explain the marks, with how many partners each has; a kind of
// mark no partner has is not explained.
QStringList MarkNotes(const PartnerMap& map, double radiusKm) {
    std::array<qlonglong, 4> counts{};
    for (const MapPartner& p : map.partners)
        if (p.distanceKm <= radiusKm) ++counts[static_cast<std::size_t>(p.source)];
    const QLocale english(QLocale::English);
    QStringList notes;
    const std::pair<PartnerFix::Source, QString> kinds[] = {
        {PartnerFix::Source::Skim, QStringLiteral("● %1 at their own skim.txt square")},
        {PartnerFix::Source::SkimPrefix, QStringLiteral("◆ %1 at a like call's skim.txt square (a guess)")},
        {PartnerFix::Source::Country, QStringLiteral("■ %1 at their country's point (a guess)")}};
    for (const auto& [source, text] : kinds) {
        const qlonglong n = counts[static_cast<std::size_t>(source)];
        if (n > 0) notes << text.arg(english.toString(n));
    }
    return notes;
}

void DrawPartners(QPainter& painter, const PartnerMap& map, const Plane& plane, double radiusKm, double unit) {
    std::vector<const MapPartner*> order;
    for (const MapPartner& p : map.partners)
        if (p.distanceKm <= radiusKm) order.push_back(&p);
    // The strongest last, on top.
    std::stable_sort(order.begin(), order.end(), [](const MapPartner* a, const MapPartner* b) {
        return a->bestDb.value_or(-1e9) < b->bestDb.value_or(-1e9);
    });
    DrawPartnerLines(painter, map, order, plane, unit);
    const double dot = std::max(3.0, unit * 0.006);
    for (const MapPartner* p : order) {
        painter.setPen(QPen(QColor(20, 20, 20), std::max(0.8, unit * 0.0008)));
        painter.setBrush(SnrColour(p->bestDb));
        DrawMark(painter, plane(AzimuthalEquidistant(map.centre, p->position)), dot, p->source);
    }
    painter.setPen(QPen(Qt::black, std::max(1.5, unit * 0.0015)));
    painter.setBrush(Qt::red);
    painter.drawEllipse(plane.centre, dot * 1.3, dot * 1.3);
}

FrameTexts MapTexts(const PartnerMap& map, double radiusKm, const PictureCaption& caption) {
    // The partners drawn: those within the radius, as DrawPartners takes them.
    const auto drawn = std::count_if(map.partners.begin(), map.partners.end(),
                                     [&](const MapPartner& p) { return p.distanceKm <= radiusKm; });
    const QString placed = QStringLiteral("%1 partners placed").arg(QLocale(QLocale::English).toString(
        static_cast<qlonglong>(drawn)));
    return {QString::fromStdString(PictureHeadline(caption)),
            QString::fromStdString(PictureSubtitle(caption, "Great-circle map")),
            QStringLiteral("best SNR (dB)"),
            QStringList{placed} << MarkNotes(map, radiusKm) << QStringLiteral("Made with Natural Earth")};
}

}  // namespace

QSize MapFitSize(const PartnerMap& map, double radiusKm, const PictureCaption& caption, QSize given,
                 const PictureStyle& style) {
    return FrameFitSize(given, MapTexts(map, radiusKm, caption), style, kLeastPlotLines);
}

void DrawMap(QPainter& painter, const QRectF& area, const PartnerMap& map, double radiusKm, int sectorDegrees,
             const PictureCaption& caption, const PictureStyle& style) {
    if (!(radiusKm > 0.0) || radiusKm > std::numbers::pi * kEarthRadiusKm + 1.0)
        throw AppError("The map radius must be above 0 and at most 20015 km");
    if (sectorDegrees != 0) CheckSectorDegrees(sectorDegrees);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const TextScale text = TextScaleOf(area, style);
    const PictureFrame frame(area, MapTexts(map, radiusKm, caption), text);
    frame.Draw(painter);

    const QRectF drawing = frame.Drawing();
    const BearingRing bearings(text.Font(0.02, true), std::max(2.0, text.unit * 0.012));
    const BearingRing::Circle circle = bearings.Fit(drawing);
    const double discRadius = std::max(circle.radius, 1.0);
    const Plane plane{circle.centre, discRadius / radiusKm};

    QPainterPath disc;
    disc.addEllipse(plane.centre, discRadius, discRadius);
    painter.save();
    // Land runs past the disc; partners lie within the radius, and an unclipped line
    // draws several times faster.
    painter.setClipPath(disc);
    DrawLandDisc(painter, plane.centre, discRadius, map.centre, radiusKm, discRadius * 2 >= kDetailedFromPixels,
                 text.Line(0.8));
    painter.restore();
    DrawSectorEdges(painter, plane, radiusKm, sectorDegrees, text.Line(0.8));
    DrawPartners(painter, map, plane, radiusKm, text.unit);
    DrawRangeRings(painter, plane, radiusKm, text.Font(0.016), text.Line(0.8));
    painter.setPen(QPen(QColor(40, 40, 60), text.Line(1.2)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(plane.centre, discRadius, discRadius);
    bearings.Draw(painter, circle);
    painter.restore();
}

}  // namespace tarvonel
