#include "geodesy/great_circle.h"

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

// Expected values worked by hand: an arc of a degrees on a 6371 km sphere is
// a * pi / 180 * 6371 km; 1,000 km of arc is 1000 / 6371 rad = 8.993216059 degrees.
struct ProjectionCase {
    const char* name;
    LatLon centre;
    LatLon point;
    double x;
    double y;
};

class AzimuthalEquidistantTest : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(AzimuthalEquidistantTest, PlacesKnownPoints) {
    const ProjectionCase& c = GetParam();
    const PlanePoint p = AzimuthalEquidistant(c.centre, c.point);
    EXPECT_NEAR(p.x, c.x, 1e-3);
    EXPECT_NEAR(p.y, c.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Points, AzimuthalEquidistantTest,
    ::testing::Values(ProjectionCase{"centre", {47.5, 19.0}, {47.5, 19.0}, 0, 0},
                      ProjectionCase{"due_north_1000_km", {47.5, 19.0}, {56.493216059, 19.0}, 0, 1000},
                      ProjectionCase{"due_south_1000_km", {47.5, 19.0}, {38.506783941, 19.0}, 0, -1000},
                      ProjectionCase{"east_on_equator_10_degrees", {0, 0}, {0, 10}, 1111.949266, 0},
                      ProjectionCase{"west_across_antimeridian", {0, 175}, {0, -175}, 1111.949266, 0},
                      ProjectionCase{"pole_from_equator", {0, 0}, {90, 0}, 0, 10007.543398}),
    test::RowName);

// The antipode's direction is undefined (any rounding picks one): it lies on the
// outer circle, pi * 6371 km from the centre.
TEST(AzimuthalEquidistant, AntipodeLiesOnTheOuterCircle) {
    for (const auto& [centre, antipode] : {std::pair<LatLon, LatLon>{{0, 0}, {0, 180}},
                                          std::pair<LatLon, LatLon>{{47.5, 19.0}, {-47.5, -161.0}},
                                          std::pair<LatLon, LatLon>{{90, 0}, {-90, 0}}}) {
        const PlanePoint p = AzimuthalEquidistant(centre, antipode);
        EXPECT_NEAR(std::hypot(p.x, p.y), 20015.086796, 1e-3) << centre.lat << "," << centre.lon;
    }
}

TEST(GreatCircleKm, KnownArcs) {
    EXPECT_NEAR(GreatCircleKm({0, 0}, {0, 90}), 10007.543398, 1e-3);
    EXPECT_NEAR(GreatCircleKm({47.5, 19.0}, {56.493216059, 19.0}), 1000.0, 1e-3);
    EXPECT_NEAR(GreatCircleKm({47.5, 19.0}, {-47.5, -161.0}), 20015.086796, 1e-3);
    EXPECT_EQ(GreatCircleKm({12.3, 45.6}, {12.3, 45.6}), 0.0);
}

}  // namespace
}  // namespace tarvonel
