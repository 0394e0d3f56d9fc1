#include "bearing.h"

#include <cmath>
#include <numbers>

#include "common/app_error.h"
#include "common/number_text.h"
#include "geodesy/locator.h"

namespace tarvonel {

namespace {

constexpr double kDegree = 0.017453292519943295;  // pi / 180
constexpr double kPi = std::numbers::pi;
constexpr double kEquatorNudge = 0.00001;      // degrees
constexpr double kMeridianThreshold = 0.0001;  // degrees
constexpr double kSeparationNudge = 0.0001;    // radians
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

// West-positive longitude in degrees to an east longitude in radians, 0 to 2 pi.
double EastRadians(double west) {
    return ((SignOf(west - kMeridianThreshold) + 1.0) * 180.0 - west) * kDegree;
}

}  // namespace

double SignOf(double x) { return x < 0.0 ? -1.0 : 1.0; }

std::string GridBearing(std::string_view refGrid, std::string_view latText, std::string_view lonText) {
    const LatLon ref = LocatorToLatLon(refGrid);
    double phi1 = ParseNumber(FormatNumber(ref.lat));
    const double lambda1 = ParseNumber(FormatNumber(ref.lon));
    const double phi2 = ParseNumber(latText);
    const double lambda2 = ParseNumber(lonText);

    // Two points on the equator: work from just north of it.
    if (phi1 == 0.0 && phi2 == 0.0) phi1 = kEquatorNudge;

    const double e1 = EastRadians(-lambda1);
    const double e2 = EastRadians(-lambda2);
    const double p1 = phi1 * kDegree;
    const double p2 = phi2 * kDegree;

    // How far west the far point lies, 0 to 2 pi; the nudge keeps a point on the
    // reference meridian off the exact 0 / pi boundaries.
    double d = e1 - e2 + kSeparationNudge;
    d = d + (1.0 - SignOf(d)) * kPi;

    const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(d);
    const double theta = ArcCos(c);
    const double a = CheckedDivide(CheckedDivide(std::sin(p2) - std::sin(p1) * c, std::sin(theta)), std::cos(p1));

    double z = a < kDueSouth ? kPi : ArcCos(a);
    z = SignOf(d - kPi) * z;
    z = z + (1.0 - SignOf(z)) * kPi;

    const double bearing = std::trunc(z / kDegree + 0.5);
    return FormatNumber(bearing);
}

}  // namespace tarvonel
