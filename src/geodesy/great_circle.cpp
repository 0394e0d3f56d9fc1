#include "great_circle.h"

#include <cmath>
#include <numbers>

namespace tarvonel {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// The angle c between two points seen from the earth's centre, and the two
// components of the course toward the second point, as in Snyder, "Map
// Projections: A Working Manual" (USGS Professional Paper 1395, 1987), p. 195,
// eqs. (5-3) and (25-2) to (25-4): x = R k' cos(phi) sin(dlambda),
// y = R k' (cos(phi1) sin(phi) - sin(phi1) cos(phi) cos(dlambda)), k' = c / sin(c).
// c is taken with atan2 rather than acos so that it stays accurate near 0 and pi.
struct Course {
    double east;   // cos(phi) sin(dlambda)             = sin(c) sin(azimuth)
    double north;  // cos(phi1) sin(phi) - ...          = sin(c) cos(azimuth)
    double angle;  // c, radians
};

Course CourseBetween(const LatLon& from, const LatLon& to) {
    const double phi1 = from.lat * kRadiansPerDegree;
    const double phi = to.lat * kRadiansPerDegree;
    const double dLambda = (to.lon - from.lon) * kRadiansPerDegree;
    Course course;
    course.east = std::cos(phi) * std::sin(dLambda);
    course.north = std::cos(phi1) * std::sin(phi) - std::sin(phi1) * std::cos(phi) * std::cos(dLambda);
    const double cosC = std::sin(phi1) * std::sin(phi) + std::cos(phi1) * std::cos(phi) * std::cos(dLambda);
    course.angle = std::atan2(std::hypot(course.east, course.north), cosC);
    return course;
}

}  // namespace

double GreatCircleKm(const LatLon& from, const LatLon& to) {
    return kEarthRadiusKm * CourseBetween(from, to).angle;
}

PlanePoint AzimuthalEquidistant(const LatLon& centre, const LatLon& point) {
    const Course course = CourseBetween(centre, point);
    const double sinC = std::hypot(course.east, course.north);
    const double distance = kEarthRadiusKm * course.angle;
    if (sinC == 0.0) return {0.0, distance};  // the centre, or its antipode put due north
    return {distance * course.east / sinC, distance * course.north / sinC};
}

}  // namespace tarvonel
