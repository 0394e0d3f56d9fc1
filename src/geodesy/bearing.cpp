#include "bearing.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "common/app_error.h"
#include "common/number_text.h"

namespace tarvonel {

namespace {

constexpr double kDegree = 0.017453292519943295;  // pi / 180
constexpr double kPi = std::numbers::pi;

// Two points on the equator give a course cosine of exactly 0, where the arctan
// form of arccos below divides by zero; the reference is moved this many degrees
// north instead.
constexpr double kEquatorNudge = 0.00001;
// The sign function counts 0 as positive; without this margin the Greenwich
// meridian would map to 2 pi instead of 0 (degrees).
constexpr double kMeridianThreshold = 0.0001;
// Keeps a point on the reference meridian off the exact 0 / pi boundaries of the
// longitude difference, where the side of the course flips (radians).
constexpr double kSeparationNudge = 0.0001;
// A course cosine this close to -1 is rounding noise of a point due south: the
// course is pi exactly.
constexpr double kDueSouth = -0.9999999;

// The formula's faults are errors, never silent NaN or infinity.
double CheckedDivide(double a, double b) {
    if (b == 0.0) throw (a == 0.0 || std::isnan(a)) ? InvalidFloatOperation() : DivisionByZero();
    const double q = a / b;
    if (std::isnan(q)) throw InvalidFloatOperation();
    if (std::isinf(q)) throw FloatOverflow();
    return q;
}

double CheckedSqrt(double x) {
    if (!(x >= 0.0)) throw InvalidFloatOperation();
    return std::sqrt(x);
}

// arccos built from arctan, as the course formula has always done it.
double ArcCos(double c) {
    return (1.0 - SignOf(c)) * kPi / 2.0 + std::atan(CheckedDivide(CheckedSqrt(1.0 - c * c), c));
}

// An east longitude in degrees as radians from 0 to 2 pi.
double EastRadians(double east) {
    return ((SignOf(-east - kMeridianThreshold) + 1.0) * 180.0 + east) * kDegree;
}

}  // namespace

double SignOf(double x) { return x < 0.0 ? -1.0 : 1.0; }

// The course between two points of a sphere, after Ed Williams' Aviation Formulary
// ("Course between points"): the distance d from the spherical law of cosines, then
// tc = arccos((sin(lat2) - sin(lat1) cos(d)) / (sin(d) cos(lat1))), turned to the
// west side when the far point lies west.
double GridBearing(const LatLon& from, const LatLon& to) {
    double phi1 = from.lat;
    const double phi2 = to.lat;
    if (phi1 == 0.0 && phi2 == 0.0) phi1 = kEquatorNudge;

    const double e1 = EastRadians(from.lon);
    const double e2 = EastRadians(to.lon);
    const double p1 = phi1 * kDegree;
    const double p2 = phi2 * kDegree;

    // How far west the far point lies, 0 to 2 pi.
    double d = e1 - e2 + kSeparationNudge;
    d = d + (1.0 - SignOf(d)) * kPi;

    const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(d);
    const double theta = ArcCos(c);
    const double a = CheckedDivide(CheckedDivide(std::sin(p2) - std::sin(p1) * c, std::sin(theta)), std::cos(p1));

    double z = a < kDueSouth ? kPi : ArcCos(a);
    z = SignOf(d - kPi) * z;
    z = z + (1.0 - SignOf(z)) * kPi;

    return std::trunc(z / kDegree + 0.5);
}

std::string GridBearingText(const LatLon& from, const LatLon& to) { return FormatNumber(GridBearing(from, to)); }

std::string LocatorBearingText(const LatLon& from, std::string_view locator) {
    return GridBearingText(from, LocatorToLatLon(locator));
}

int DegreeOf(std::string_view bearing) {
    int value = 0;
    const char* end = bearing.data() + bearing.size();
    const auto [stop, error] = std::from_chars(bearing.data(), end, value);
    if (bearing.empty() || error != std::errc() || stop != end) return kNoBearing;
    return (value % 360 + 360) % 360;
}

}  // namespace tarvonel
