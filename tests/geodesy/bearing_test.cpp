#include "geodesy/bearing.h"

#include <cmath>

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "geodesy/locator.h"
#include "test_support.h"

namespace tarvonel {
namespace {

struct BearingCase {
    const char* name;
    const char* grid;
    double lat;
    double lon;
    double bearing;
};

class GridBearingTest : public ::testing::TestWithParam<BearingCase> {};

TEST_P(GridBearingTest, GivesWholeDegrees) {
    const BearingCase& c = GetParam();
    EXPECT_EQ(GridBearing(LocatorToLatLon(c.grid), {c.lat, c.lon}), c.bearing);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GridBearingTest,
    ::testing::Values(BearingCase{"near_north_east", "QF55HJ", -33.87, 151.21, 34},
                      BearingCase{"near_south_west", "QF55HJ", -35, 150, 232},
                      BearingCase{"new_zealand", "QF55HJ", -41.29, 174.78, 117},
                      BearingCase{"tokyo", "QF55HJ", 35.68, 139.69, 351},
                      BearingCase{"across_antimeridian", "QF55HJ", 40.7, -74, 67},
                      BearingCase{"westward_far", "QF55HJ", 51.5, -0.12, 318},
                      BearingCase{"south_pole", "QF55HJ", -90, 0, 180},
                      BearingCase{"due_north_on_meridian", "QF55HJ", 0, 150.583333333333, 360},
                      BearingCase{"reference_point_itself", "QF55HJ", -34.625, 150.583333333333, 270},
                      BearingCase{"equator_east", "JJ00", 0, 10, 90},
                      BearingCase{"equator_west", "JJ00", 0, -10, 270},
                      BearingCase{"equator_nudge", "JJ00", 0, 0, 270},
                      BearingCase{"due_north", "JJ00", 10, 0, 360},
                      BearingCase{"short_grid_is_origin", "AB", 10, 0, 360}),
    test::RowName);

TEST(SignOf, ZeroCountsAsPositive) {
    EXPECT_EQ(SignOf(0.0), 1.0);
    EXPECT_EQ(SignOf(-0.0), 1.0);
    EXPECT_EQ(SignOf(1e-300), 1.0);
    EXPECT_EQ(SignOf(-1e-300), -1.0);
}

TEST(GridBearing, FormulaFaultsAreErrorsNotSilentValues) {
    // Near the poles the cosines round close to their limits: the answer is a
    // bearing or a floating-point error, never NaN or infinity as text.
    for (const double lat : {90.0, -90.0, 89.9999999999}) {
        try {
            const double bearing = GridBearing(LocatorToLatLon("QF55HJ"), {lat, 0.0});
            EXPECT_TRUE(bearing >= 0.0 && bearing <= 360.0 && bearing == std::trunc(bearing)) << bearing;
        } catch (const AppError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message == "Floating point division by zero" || message == "Invalid floating point operation")
                << message;
        }
    }
    // The pole seen from the pole: the central angle is exactly 0 and the course
    // cosine is 0 / 0.
    EXPECT_EQ(test::ErrorOf([] { GridBearing(LocatorToLatLon("AS00"), {90.0, 0.0}); }), "Invalid floating point operation");
}

// The degree the analyses count by, read once from the bearing text the tables
// and outputs hold: 360 (the rounding's north) is 0, a skim line's "050" is 50, and
// a text that is no whole number is no bearing.
TEST(DegreeOf, ReadsTheWholeDegreeOfABearingText) {
    struct Case {
        const char* text;
        int degree;
    };
    for (const Case& c : {Case{"0", 0}, Case{"45", 45}, Case{"050", 50}, Case{"359", 359}, Case{"360", 0},
                          Case{"-10", 350}, Case{"725", 5}, Case{"", kNoBearing}, Case{"12.5", kNoBearing},
                          Case{" 5", kNoBearing}, Case{"5 ", kNoBearing}, Case{"abc", kNoBearing}}) {
        EXPECT_EQ(DegreeOf(c.text), c.degree) << "'" << c.text << "'";
    }
}

}  // namespace
}  // namespace tarvonel
