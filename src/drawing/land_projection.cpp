#include "land_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvonel {

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;
constexpr double kRimKm = std::numbers::pi * kEarthRadiusKm;
constexpr double kStepKm = 150.0;  // the longest straight piece of a projected side
constexpr int kDeepestSplit = 24;  // a side passing within metres of the antipode

// Points known to be sea at any scale of the outlines: the North Pole, and Point
// Nemo, the ocean's point farthest from land (48.8767 S, 123.3933 W; Lukatela,
// "Hipparchus", 2000), 139 degrees away from it, so one of them is always at least
// 69 degrees from the antipode.
constexpr LatLon kNorthPole{90.0, 0.0};
constexpr LatLon kPointNemo{-48.8767, -123.3933};

struct Vector3 {
    double x, y, z;
};

Vector3 ToVector(const LatLon& p) {
    const double lat = p.lat * kDegrees, lon = p.lon * kDegrees;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// The point halfway along the great circle from a to b (their chord's middle,
// pushed out to the sphere).
LatLon Halfway(const LatLon& a, const LatLon& b) {
    const Vector3 u = ToVector(a), v = ToVector(b);
    const Vector3 m{u.x + v.x, u.y + v.y, u.z + v.z};
    const double length = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
    if (length < 1e-12) return a;  // opposite points: no one great circle, and no side of an outline
    return {std::asin(std::clamp(m.z / length, -1.0, 1.0)) / kDegrees, std::atan2(m.y, m.x) / kDegrees};
}

double Distance(const PlanePoint& a, const PlanePoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

class RingProjector {
public:
    explicit RingProjector(const LatLon& centre) : centre_(centre) {}

    std::vector<PlanePoint> Project(const Ring& ring) const {
        std::vector<PlanePoint> plane;
        if (ring.empty()) return plane;
        plane.reserve(ring.size() + ring.size() / 4);
        PlanePoint previous = AzimuthalEquidistant(centre_, ring.front());
        plane.push_back(previous);
        for (std::size_t i = 1; i <= ring.size(); ++i) {
            const LatLon& from = ring[i - 1];
            const LatLon& to = ring[i % ring.size()];
            const PlanePoint end = AzimuthalEquidistant(centre_, to);
            Follow(from, to, previous, end, 0, plane);
            previous = end;
        }
        return plane;
    }

private:
    // Appends the side from `a` to `b` (already projected: pa, pb) without pa.
    void Follow(const LatLon& a, const LatLon& b, const PlanePoint& pa, const PlanePoint& pb, int depth,
                std::vector<PlanePoint>& plane) const {
        if (Distance(pa, pb) <= kStepKm) {
            plane.push_back(pb);
            return;
        }
        if (depth == kDeepestSplit) {
            FollowRim(pa, pb, plane);
            return;
        }
        const LatLon middle = Halfway(a, b);
        const PlanePoint pm = AzimuthalEquidistant(centre_, middle);
        Follow(a, middle, pa, pm, depth + 1, plane);
        Follow(middle, b, pm, pb, depth + 1, plane);
    }

    // A side through the antipode itself: both ends lie on the rim, and the side
    // runs along it, the shorter way round.
    static void FollowRim(const PlanePoint& pa, const PlanePoint& pb, std::vector<PlanePoint>& plane) {
        const double from = std::atan2(pa.x, pa.y);
        double turn = std::atan2(pb.x, pb.y) - from;
        while (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
        while (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(turn) * kRimKm / kStepKm)));
        for (int i = 1; i < steps; ++i) {
            const double a = from + turn * i / steps;
            plane.push_back({kRimKm * std::sin(a), kRimKm * std::cos(a)});
        }
        plane.push_back(pb);
    }

    LatLon centre_;
};

struct Box {
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    void Add(const PlanePoint& p) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    bool Meets(double radius) const { return left <= radius && right >= -radius && bottom <= radius && top >= -radius; }
};

// Twice the signed area, anticlockwise positive (the shoelace formula).
double TwiceArea(const std::vector<PlanePoint>& ring) {
    double sum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint& a = ring[i];
        const PlanePoint& b = ring[(i + 1) % ring.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

}  // namespace

int WindingAround(const std::vector<PlanePoint>& ring, const PlanePoint& point) {
    // Sunday's crossing rule ("Inclusion of a Point in a Polygon", 2001): an upward
    // crossing with the point on its left counts +1, a downward one on its right -1.
    int winding = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint& a = ring[i];
        const PlanePoint& b = ring[(i + 1) % ring.size()];
        const double side = (b.x - a.x) * (point.y - a.y) - (point.x - a.x) * (b.y - a.y);
        if (a.y <= point.y) {
            if (b.y > point.y && side > 0) ++winding;
        } else if (b.y <= point.y && side < 0) {
            --winding;
        }
    }
    return winding;
}

ProjectedLand ProjectLand(const std::vector<Ring>& rings, const LatLon& centre, double radiusKm,
                          const PlaneToPicture& place) {
    const RingProjector projector(centre);
    const LatLon sea = GreatCircleKm(centre, kNorthPole) <= GreatCircleKm(centre, kPointNemo) ? kNorthPole : kPointNemo;
    const PlanePoint seaPoint = AzimuthalEquidistant(centre, sea);
    // Outer rings run clockwise with the land on their right, so a ring projected
    // whole, not around the antipode, runs clockwise on the plane too, and a point
    // inside it has a winding of -1. The land count at a point is then the
    // antipode's count less the rings' winding there; the sea point's count of 0
    // gives the antipode's.
    int winding = 0;
    struct Sized {
        double area;
        ProjectedLand::Area area_;
    };
    std::vector<Sized> sized;
    for (const Ring& ring : rings) {
        const std::vector<PlanePoint> projected = projector.Project(ring);
        if (projected.size() < 3) continue;
        winding += WindingAround(projected, seaPoint);
        Box box;
        for (const PlanePoint& p : projected) box.Add(p);
        if (!box.Meets(radiusKm)) continue;  // no point of the map inside
        const double twiceArea = TwiceArea(projected);
        if (twiceArea == 0.0) continue;
        QPolygonF outline;
        outline.reserve(static_cast<qsizetype>(projected.size()));
        for (const PlanePoint& p : projected) outline << place(p);
        // Clockwise: land on the inside. Anticlockwise: the ring's land lies
        // outside, around the antipode, or it is a lake's shore.
        sized.push_back({std::abs(twiceArea), {std::move(outline), twiceArea < 0}});
    }
    std::stable_sort(sized.begin(), sized.end(), [](const Sized& a, const Sized& b) { return a.area > b.area; });
    ProjectedLand land;
    land.antipodeOnLand = winding > 0;
    land.areas.reserve(sized.size());
    for (Sized& s : sized) land.areas.push_back(std::move(s.area_));
    return land;
}

void DrawLandDisc(QPainter& painter, const QPointF& discCentre, double discRadius, const LatLon& centre,
                  double radiusKm, bool detailed, double coastWidth) {
    static const QColor land(236, 228, 204);
    static const QColor sea(214, 232, 245);
    const double pixelsPerKm = discRadius / radiusKm;
    const ProjectedLand areas = ProjectLand(LandOutlines(detailed), centre, radiusKm, [&](const PlanePoint& p) {
        return QPointF(discCentre.x() + p.x * pixelsPerKm, discCentre.y() - p.y * pixelsPerKm);
    });
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(areas.antipodeOnLand ? land : sea);
    painter.drawEllipse(discCentre, discRadius, discRadius);
    painter.setPen(QPen(QColor(150, 140, 120), coastWidth));
    for (const ProjectedLand::Area& area : areas.areas) {
        painter.setBrush(area.land ? land : sea);
        painter.drawPolygon(area.outline);
    }
    painter.restore();
}

}  // namespace tarvonel
