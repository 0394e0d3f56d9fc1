#pragma once

#include <functional>
#include <vector>

#include <QPainter>
#include <QPointF>
#include <QPolygonF>

#include "drawing/land_outlines.h"
#include "geodesy/great_circle.h"

namespace tarvonel {

// The land of an azimuthal equidistant map as areas on the picture, to be painted
// in turn over the disc: the disc takes the colour of the centre's antipode, and
// each area in its order the colour of its own side (an area never lies across an
// earlier one's outline).
struct ProjectedLand {
    struct Area {
        QPolygonF outline;  // the coast, closed
        bool land = true;   // land inside the outline; else sea (a lake, or the sea around the antipode's land)
    };
    bool antipodeOnLand = false;
    std::vector<Area> areas;  // the larger first: an area within another comes after it
};

// Places a point of the map's plane (km from the centre) on the picture.
using PlaneToPicture = std::function<QPointF(const PlanePoint&)>;

// The land of `rings` (outer rings clockwise, holes anticlockwise, as Natural Earth
// gives them through world-atlas) on the map around `centre` out to `radiusKm`.
//
// The projection is continuous everywhere but at the centre's antipode, which it
// spreads over the whole rim (pi * R). Each ring's sides are followed along their
// great circles, split until every piece spans at most a small step on the plane,
// so a ring passing near the antipode follows the rim as it should instead of
// cutting across the map. Whether the antipode itself is land decides which side
// of the projected rings is land: it is found from a point known to be sea (the
// North Pole, or the South Pacific's Point Nemo when the antipode lies near the
// pole), whose land count is the rings' winding around it. An area inside another
// is smaller than it on the plane, so the larger first is the order to paint in.
ProjectedLand ProjectLand(const std::vector<Ring>& rings, const LatLon& centre, double radiusKm,
                          const PlaneToPicture& place);

// The map's disc of `discRadius` pixels around `discCentre`: sea, and the land of
// ProjectLand (the 1:50m outlines when `detailed`, else 1:110m) with its coast.
// The disc stands for `radiusKm` around `centre`; the painter's clip is the caller's.
void DrawLandDisc(QPainter& painter, const QPointF& discCentre, double discRadius, const LatLon& centre,
                  double radiusKm, bool detailed, double coastWidth = 0.8);

// How many times the closed `ring` winds around `point`, anticlockwise counted +1.
int WindingAround(const std::vector<PlanePoint>& ring, const PlanePoint& point);

}  // namespace tarvonel
