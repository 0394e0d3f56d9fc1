// The land and sea of the map's disc, checked by the colour of pixels at places
// whose land or sea is known from any atlas.
#include "drawing/land_projection.h"

#include <cmath>
#include <numbers>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "drawing/gui_application.h"

namespace tarvonel {
namespace {

constexpr QRgb kLand = 0xffece4cc;  // 236, 228, 204
constexpr QRgb kSea = 0xffd6e8f5;   // 214, 232, 245
constexpr int kSide = 401;
constexpr double kDiscRadius = 190.0;
const QPointF kMiddle(200.5, 200.5);  // the middle of pixel (200, 200)

QImage DrawnDisc(const LatLon& centre, double radiusKm, bool detailed) {
    EnsureGuiApplication();
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawLandDisc(painter, kMiddle, kDiscRadius, centre, radiusKm, detailed);
    return image;
}

// The pixel `degrees` of great circle from the map's centre, toward a bearing of
// `course` degrees: the azimuthal equidistant projection by its definition (the
// distance along the great circle in the direction of the course), worked here
// without the projection's code.
QRgb At(const QImage& image, double degrees, double course, double radiusKm) {
    const double km = degrees * std::numbers::pi * 6371.0 / 180.0;
    const double r = km / radiusKm * kDiscRadius;
    const double a = course * std::numbers::pi / 180.0;
    return image.pixel(static_cast<int>(kMiddle.x() + r * std::sin(a)), static_cast<int>(kMiddle.y() - r * std::cos(a)));
}

struct Place {
    const char* name;
    double degrees;  // from the centre
    double course;   // bearing from the centre
    QRgb colour;
};

struct DiscCase {
    const char* name;
    LatLon centre;
    double radiusKm;
    std::vector<Place> places;
};

class LandDiscTest : public ::testing::TestWithParam<std::tuple<DiscCase, bool>> {};

TEST_P(LandDiscTest, KnownPlacesShowAsLandOrSea) {
    const auto& [disc, detailed] = GetParam();
    const QImage image = DrawnDisc(disc.centre, disc.radiusKm, detailed);
    for (const Place& place : disc.places)
        EXPECT_EQ(At(image, place.degrees, place.course, disc.radiusKm), place.colour) << place.name;
}

// From the North Pole the meridian of longitude L runs toward a bearing of 180 - L
// on the map (Snyder's polar aspect, x = rho sin L, y = -rho cos L: Greenwich
// points down), and the distance is 90 less the latitude. From a point on the
// equator, courses 90 and 270 follow the equator.
const std::vector<DiscCase> kDiscs = {
    {"north_pole_whole_earth", {90.0, 0.0}, 20015.0,
     {{"arctic_ocean_at_the_pole", 0.0, 0.0, kSea},
      {"arctic_ocean_85n_150e", 5.0, 30.0, kSea},
      {"sahara_23n_10e", 67.0, 170.0, kLand},
      {"atlantic_30n_40w", 60.0, 220.0, kSea},
      {"central_australia_25s_134e", 115.0, 46.0, kLand},
      {"south_pacific_50s_120w", 140.0, 300.0, kSea},
      {"antarctica_80s_0e", 170.0, 180.0, kLand},
      {"antarctica_85s_120w", 175.0, 300.0, kLand}}},
    {"north_pole_out_to_the_tropics", {90.0, 0.0}, 8000.0,
     {{"arctic_ocean_at_the_pole", 0.0, 0.0, kSea},
      {"greenland_75n_40w", 15.0, 220.0, kLand},
      {"siberia_65n_100e", 25.0, 80.0, kLand},
      {"north_pacific_45n_170w", 45.0, 350.0, kSea}}},
    {"central_pacific_its_antipode_in_africa", {0.0, -160.0}, 20015.0,
     {{"pacific_at_the_centre", 0.0, 0.0, kSea},
      {"pacific_100w", 60.0, 90.0, kSea},
      {"amazon_70w", 90.0, 90.0, kLand},
      {"borneo_113e", 87.0, 270.0, kLand},
      {"congo_17e", 177.0, 90.0, kLand},
      {"congo_23e", 177.0, 270.0, kLand}}},
    {"inside_hungary_100_km", {47.0, 20.0}, 100.0,
     {{"centre", 0.0, 0.0, kLand},
      {"north_edge", 0.85, 0.0, kLand},
      {"south_west_edge", 0.85, 225.0, kLand}}},
    {"inside_the_pacific_100_km", {0.0, -160.0}, 100.0,
     {{"centre", 0.0, 0.0, kSea}, {"east_edge", 0.85, 90.0, kSea}}},
};

INSTANTIATE_TEST_SUITE_P(Discs, LandDiscTest, ::testing::Combine(::testing::ValuesIn(kDiscs), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_50m" : "_110m");
                         });

TEST(WindingAround, CountsTurnsAndTheirSense) {
    const std::vector<PlanePoint> anticlockwise = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<PlanePoint> clockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_EQ(WindingAround(anticlockwise, {5, 5}), 1);
    EXPECT_EQ(WindingAround(clockwise, {5, 5}), -1);
    EXPECT_EQ(WindingAround(anticlockwise, {15, 5}), 0);
    EXPECT_EQ(WindingAround(anticlockwise, {-1, 5}), 0);
    const std::vector<PlanePoint> twice = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(WindingAround(twice, {5, 5}), 2);
}

}  // namespace
}  // namespace tarvonel
