#pragma once

#include "geodesy/locator.h"

namespace tarvonel {

// The earth as a sphere of this radius (the mean radius) for distances and maps.
inline constexpr double kEarthRadiusKm = 6371.0;

// Great-circle distance in km on the sphere of kEarthRadiusKm.
double GreatCircleKm(const LatLon& from, const LatLon& to);

// A point on the plane of a map, in km east (x) and north (y) of its centre.
struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

// The azimuthal equidistant projection centred on `centre`: the point lies in the
// direction of its initial great-circle course, as far from the centre as it is
// along the great circle. The centre's antipode, whose direction is undefined,
// lies somewhere on the outer circle of radius pi * R.
PlanePoint AzimuthalEquidistant(const LatLon& centre, const LatLon& point);

}  // namespace tarvonel
