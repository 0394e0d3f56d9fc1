#include "map_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QLocale>
#include <QPainterPath>

#include "analysis/rose_table.h"
#include "common/app_error.h"
#include "drawing/land_outlines.h"
#include "drawing/picture_frame.h"
#include "drawing/snr_scale.h"
#include "geodesy/great_circle.h"

namespace tarvonel {

namespace {

constexpr int kDetailedFromPixels = 1500;  // the 1:50m land from this disc diameter up: it costs ~1 s

struct Plane {
    QPointF centre;
    double pixelsPerKm;
    QPointF operator()(const PlanePoint& p) const {
        return {centre.x() + p.x * pixelsPerKm, centre.y() - p.y * pixelsPerKm};
    }
};

// A ring is filled only when no step of it jumps across the map: near the
// centre's antipode the projection tears neighbouring points apart, and such a
// ring is drawn as its outline pieces instead.
void DrawLand(QPainter& painter, const LatLon& centre, const Plane& plane, double radiusKm, bool detailed) {
    const double tearKm = std::numbers::pi * kEarthRadiusKm * 0.5;
    const QColor landFill(236, 228, 204);
    const QColor coast(150, 140, 120);
    for (const Ring& ring : LandOutlines(detailed)) {
        std::vector<PlanePoint> projected;
        projected.reserve(ring.size());
        bool near = false;
        for (const LatLon& point : ring) {
            projected.push_back(AzimuthalEquidistant(centre, point));
            near = near || std::hypot(projected.back().x, projected.back().y) <= radiusKm * 1.5;
        }
        if (!near) continue;
        QPolygonF polygon;
        QPainterPath pieces;
        bool torn = false;
        for (std::size_t i = 0; i < projected.size(); ++i) {
            const QPointF p = plane(projected[i]);
            polygon << p;
            if (i > 0 && std::hypot(projected[i].x - projected[i - 1].x, projected[i].y - projected[i - 1].y) > tearKm) {
                torn = true;
                pieces.moveTo(p);
            } else if (i == 0) {
                pieces.moveTo(p);
            } else {
                pieces.lineTo(p);
            }
        }
        if (!torn) {
            painter.setPen(QPen(coast, 0.8));
            painter.setBrush(landFill);
            painter.drawPolygon(polygon);
        } else {
            painter.setPen(QPen(coast, 0.8));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(pieces);
        }
    }
}

// The sector edges, from the centre to the rim: the map read as the rose reads.
void DrawSectorEdges(QPainter& painter, const Plane& plane, double radiusKm, int sectorDegrees) {
    if (sectorDegrees == 0) return;
    const double outer = radiusKm * plane.pixelsPerKm;
    painter.setPen(QPen(QColor(90, 90, 120, 140), 0.8, Qt::DotLine));
    for (int degree = 0; degree < 360; degree += sectorDegrees) {
        const double a = degree * std::numbers::pi / 180.0;
        painter.drawLine(plane.centre, plane.centre + QPointF(std::sin(a), -std::cos(a)) * outer);
    }
}

void DrawRingsAndTicks(QPainter& painter, const Plane& plane, double radiusKm, double unit) {
    const QColor grid(120, 120, 140);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(PictureFont(unit * 0.016));
    for (double km = kMapRingKm; km < radiusKm + 1.0; km += kMapRingKm) {
        painter.setPen(QPen(grid, 0.8, Qt::DashLine));
        const double r = km * plane.pixelsPerKm;
        painter.drawEllipse(plane.centre, r, r);
        painter.setPen(QColor(50, 50, 70));
        // Labels along the south-east diagonal, where the north-up ticks do not reach.
        const QPointF at = plane.centre + QPointF(r * 0.7071, r * 0.7071);
        painter.drawText(QRectF(at.x() - 60, at.y() + 1, 120, unit * 0.03), Qt::AlignHCenter | Qt::AlignTop,
                         QLocale(QLocale::English).toString(static_cast<int>(km)) + QStringLiteral(" km"));
    }
    const double outer = radiusKm * plane.pixelsPerKm;
    painter.setPen(QPen(QColor(40, 40, 60), 1.2));
    painter.drawEllipse(plane.centre, outer, outer);
    painter.setFont(PictureFont(unit * 0.02, true));
    for (int degree = 0; degree < 360; degree += 30) {
        const double a = degree * std::numbers::pi / 180.0;
        const QPointF direction(std::sin(a), -std::cos(a));
        painter.drawLine(plane.centre + direction * outer, plane.centre + direction * (outer + unit * 0.015));
        const QPointF label = plane.centre + direction * (outer + unit * 0.04);
        painter.drawText(QRectF(label.x() - 40, label.y() - unit * 0.02, 80, unit * 0.04), Qt::AlignCenter,
                         QString::number(degree) + QStringLiteral("°"));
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
        painter.setPen(QPen(QColor(20, 20, 20), 0.8));
        painter.setBrush(SnrColour(p->bestDb));
        painter.drawEllipse(plane(AzimuthalEquidistant(map.centre, p->position)), dot, dot);
    }
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::red);
    painter.drawEllipse(plane.centre, dot * 1.3, dot * 1.3);
}

}  // namespace

void DrawMap(QPainter& painter, const QRectF& area, const PartnerMap& map, double radiusKm, int sectorDegrees,
             const PictureCaption& caption) {
    if (!(radiusKm > 0.0) || radiusKm > std::numbers::pi * kEarthRadiusKm + 1.0)
        throw AppError("The map radius must be above 0 and at most 20015 km");
    if (sectorDegrees != 0) CheckSectorDegrees(sectorDegrees);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const PictureFrame frame = LayOutFrame(area);
    DrawTitle(painter, frame.title, QStringLiteral("Great-circle map"), caption);

    const double unit = std::min(area.width(), area.height());
    const double discRadius = std::min(frame.drawing.width(), frame.drawing.height()) / 2 - unit * 0.06;
    const Plane plane{frame.drawing.center(), discRadius / radiusKm};

    QPainterPath disc;
    disc.addEllipse(plane.centre, discRadius, discRadius);
    painter.fillPath(disc, QColor(214, 232, 245));
    painter.save();
    // Land runs past the disc; partners lie within the radius, and an unclipped line
    // draws several times faster.
    painter.setClipPath(disc);
    DrawLand(painter, map.centre, plane, radiusKm, discRadius * 2 >= kDetailedFromPixels);
    painter.restore();
    DrawSectorEdges(painter, plane, radiusKm, sectorDegrees);
    DrawPartners(painter, map, plane, radiusKm, unit);
    DrawRingsAndTicks(painter, plane, radiusKm, unit);

    DrawSnrLegend(painter, frame.legend, QStringLiteral("best SNR (dB)"));
    painter.setPen(QColor(60, 60, 60));
    painter.setFont(PictureFont(frame.note.height() * 0.3));
    const QString partners = QStringLiteral("%1 partners placed").arg(map.partners.size());
    painter.drawText(frame.note, Qt::AlignRight | Qt::AlignTop, partners);
    painter.drawText(frame.note, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Made with Natural Earth"));
    painter.restore();
}

}  // namespace tarvonel
