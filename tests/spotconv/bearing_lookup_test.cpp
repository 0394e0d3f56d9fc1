#include "spotconv/bearing_lookup.h"

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "geodesy/bearing.h"
#include "lookup_fixtures.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::Sorted;
using test::SpotWith;

const LineList kSkim = Sorted({"QZ1AAA,AA00,045", "QZ1ABC,AA00,050", "QZ5B,AA00,080"});
const LineList kCountry = Sorted({"XX,Examplia,EU {50.00^-10.00}"});

struct LookupCase {
    const char* name;
    const char* partner;
    const char* prefix;
    const char* bearing;
};

class LookupBearingTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupBearingTest, StopsAtTheFirstStepThatFinds) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(LookupBearing(SpotWith(c.partner, c.prefix), "QZ7RLM", "QF55HJ", kSkim, kCountry), c.bearing);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LookupBearingTest,
    ::testing::Values(LookupCase{"exact_call", "QZ1ABC", "QZ", "050"},
                      LookupCase{"three_character_key", "QZ1XYZ", "QZ", "045"},
                      LookupCase{"three_character_key_of_short_call", "QZ5XX", "QZ", "080"},
                      LookupCase{"two_character_key", "QZ6AB", "QZ", "045"},
                      LookupCase{"key_begins_with_prefix", "AB1CD", "QZ", "045"},
                      LookupCase{"digit_rule", "AB1CD", "QZ5B", "080"},
                      LookupCase{"country", "AB1CD", "XX", "310"},  // 50N 10E seen from QF55HJ
                      LookupCase{"nothing", "QY2AB", "QY", ""}, LookupCase{"empty_prefix", "AB1CD", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LookupBearing, CountryRowComputesFromTheCoordinates) {
    EXPECT_EQ(LookupBearing(SpotWith("AB1CD", "XX"), "QZ7RLM", "QF55HJ", kSkim, kCountry),
              GridBearing("QF55HJ", "50", "10"));
}

TEST(LookupBearing, FourSpaceRuleKeepsTheBeaconOffItsOwnLine) {
    const LineList skim = Sorted({"QZ7RLM,AA00,123"});
    EXPECT_EQ(LookupBearing(SpotWith("QZ7RLM", "ZZ"), "QZ7RLM", "QF55HJ", skim, LineList()), "123")
        << "step 1 skips it, but its key QZ7 still begins the call in step 2";
    EXPECT_EQ(LookupBearing(SpotWith("QZ7ABC", "ZZ"), "QZ7RLM", "QF55HJ", skim, LineList()), "123");
    EXPECT_EQ(LookupBearing(SpotWith("QZ1AB", "ZZ"), "XX", "QF55HJ", skim, LineList()), "123");
    EXPECT_EQ(LookupBearing(SpotWith("QZ1AB", "ZZ"), "QZ", "QF55HJ", skim, LineList()), "")
        << "a two-character beacon blanks the two-character key QZ";
    EXPECT_EQ(LookupBearing(SpotWith("    ", "ZZ"), "QZ7RLM", "QF55HJ", skim, LineList()), "123");
}

TEST(LookupBearing, PassesOverEmptyBearingsAndUsesDigitRule) {
    const LineList skim = Sorted({"QZ1AAA,AA00,", "QZ1ABC,AA00,050", "QZA9,AA00,077"});
    EXPECT_EQ(LookupBearing(SpotWith("QZ1AAA", "QQ"), "X", "QF55HJ", skim, LineList()), "050");
    EXPECT_EQ(LookupBearing(SpotWith("AB1CD", "QZB"), "X", "QF55HJ", skim, LineList()), "077")
        << "QZA cut to QZ by the digit rule";
}

TEST(LookupBearing, EmptySkimListFindsNothingEvenInTheCountryTable) {
    EXPECT_EQ(LookupBearing(SpotWith("AB1CD", "XX"), "QZ7RLM", "QF55HJ", LineList(), kCountry), "");
}

TEST(LookupBearing, CountryStepTakesTheFirstLineInListOrder) {
    const LineList country = Sorted({"XX9,Longer,EU {10^0}", "XX,Short,EU {50^-10}"});
    EXPECT_EQ(LookupBearing(SpotWith("AB1CD", "XX"), "QZ7RLM", "QF55HJ", kSkim, country),
              GridBearing("QF55HJ", "50", "10"));
}

TEST(CountryBearing, ReadsTheLastFieldSoANameMayHoldAComma) {
    EXPECT_EQ(CountryBearing("FT0E,Juan de Nova, Europa,AF {-17.05^-42.72}", "QF55HJ"),
              GridBearing("QF55HJ", "-17.05", "42.72"));
    EXPECT_EQ(CountryBearing("Q,N,OC {-30.00^-150.00}", "QF55HJ"), GridBearing("QF55HJ", "-30", "150"));
}

TEST(CountryBearing, MalformedCoordinatesRaiseTheConversionError) {
    struct Bad {
        const char* line;
        const char* message;
    };
    for (const Bad& bad : {Bad{"X,N,EU 50^10", "'' is not a valid floating point value"},
                           Bad{"X,N,EU {50.5}", "'' is not a valid floating point value"},
                           Bad{"X,N,EU {abc^def}", "'abc' is not a valid floating point value"},
                           Bad{"X,N,EU {1^zz}", "'zz' is not a valid floating point value"}}) {
        EXPECT_EQ(test::ErrorOf([&] { CountryBearing(bad.line, "QF55HJ"); }), bad.message) << bad.line;
    }
}

}  // namespace
}  // namespace tarvonel
