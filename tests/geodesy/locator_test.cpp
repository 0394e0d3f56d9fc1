/*
 * Checks LocatorToLatLon against a table of locators with coordinates worked out by hand,
 * including short and malformed ones, which give numbers and not errors.
 */
#include "geodesy/locator.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

struct LocatorCase {
    const char* name;
    const char* locator;
    double lat;
    double lon;
};

class LocatorTest : public ::testing::TestWithParam<LocatorCase> {};

TEST_P(LocatorTest, GivesTheSouthWestCorner) {
    const LatLon p = LocatorToLatLon(GetParam().locator);
    // Fractions such as 35 / 60 have no exact binary form, so the comparison allows a tiny
    // rounding difference.
    EXPECT_NEAR(p.lat, GetParam().lat, 1e-12);
    EXPECT_NEAR(p.lon, GetParam().lon, 1e-12);
}

// QF55HJ has longitude 16 * 20 - 180 + 5 * 2 + 7 * 5 / 60 = 150 + 35 / 60. In the a_rule rows the
// fifth letter is A, and a coordinate whose squares give a negative value is expected one degree
// higher: FN20AA has longitude -75, not -76, while its latitude stays 40.
INSTANTIATE_TEST_SUITE_P(
    Table, LocatorTest,
    ::testing::Values(LocatorCase{"default_grid", "QF55HJ", -34.625, 150 + 35.0 / 60},
                      LocatorCase{"lower_case", "qf55hj", -34.625, 150 + 35.0 / 60},
                      LocatorCase{"eight_characters", "QF55HJ12", -34.625, 150 + 35.0 / 60},
                      LocatorCase{"square_only", "QF55", -35, 150}, LocatorCase{"jo01", "JO01", 51, 0},
                      LocatorCase{"origin", "JJ00", 0, 0},
                      LocatorCase{"subsquare_past_L", "FN20XL", 40 + 27.5 / 60, -76 + 115.0 / 60},
                      LocatorCase{"south_west", "GG66RS", -24 + 45.0 / 60, -48 + 85.0 / 60},
                      LocatorCase{"a_rule_longitude", "FN20AA", 40, -75},
                      LocatorCase{"a_rule_latitude", "QF55AJ", -34 + 22.5 / 60, 150},
                      LocatorCase{"a_rule_both", "AA00AA", -89, -179},
                      LocatorCase{"north_east", "RR99XX", 89 + 57.5 / 60, 178 + 115.0 / 60},
                      LocatorCase{"too_short", "AB", 0, 0}, LocatorCase{"empty", "", 0, 0},
                      LocatorCase{"no_range_check", "1234", -236, -494},
                      LocatorCase{"five_characters", "QF55H", -35, 150 + 35.0 / 60}),
    test::RowName);

}  // namespace
}  // namespace tarvonel
