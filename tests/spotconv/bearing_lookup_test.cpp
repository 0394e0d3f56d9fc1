/*
 * Checks how a spot line becomes a bearing: the partner's own call is sought in the skim list,
 * then shorter keys and the prefix, and last the prefix in the country list. The table sends one
 * spot to each step and compares both the bearing text and the reported source. The later tests
 * take one rule each, such as masking the beacon's own call or reading coordinates. List order
 * matters throughout, because where several sorted lines fit, the first one with a bearing
 * answers.
 */
#include "spotconv/bearing_index.h"

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "lookup_fixtures.h"
#include "spotconv/partner_keys.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::Sorted;
using test::SpotWith;

// QZ1AAA sorts first, so in the table a search that falls back to the key QZ1 or QZ gives 045;
// only the exact call gives 050.
const LineList kSkim = Sorted({"QZ1AAA,AA00,045", "QZ1ABC,AA00,050", "QZ5B,AA00,080"});
// Longitude counts west as positive here, so 50.00^-10.00 is 50 N, 10 E. From QF55HJ that is
// atan2(-0.408, 0.348), about -49.5 degrees, which becomes 310 once 360 is added.
const LineList kCountry = Sorted({"XX,Examplia,EU {50.00^-10.00}"});

// Expected country bearings are whole degrees from QF55HJ (-34.625, 150.5833),
// worked out with the atan2 form of the initial-course formula.
struct LookupCase {
    const char* name;
    const char* partner;
    const char* prefix;
    const char* bearing;
    const char* source;  // how the position was found: only step 1 finds the partner's own line
};

class LookupBearingTest : public ::testing::TestWithParam<LookupCase> {};

// Each row builds its own index, so no answer kept for one row can serve another.
TEST_P(LookupBearingTest, StopsAtTheFirstStepThatFinds) {
    const LookupCase& c = GetParam();
    BearingIndex index("QZ7RLM", "QF55HJ", kSkim, kCountry);
    EXPECT_EQ(index.Lookup(SpotWith(c.partner, c.prefix)), c.bearing);
    EXPECT_EQ(SourceName(index.Locate(SpotWith(c.partner, c.prefix)).source), c.source);
}

// QZ6AB has no line under QZ6, so its key shrinks to QZ and meets 045. AB1CD fits no call key,
// which leaves the prefix: QZ begins the key QZ1, while QZ5B is longer than a key and must itself
// begin with one, QZ5, giving 080. An empty prefix finds nothing rather than fitting every line.
INSTANTIATE_TEST_SUITE_P(
    Table, LookupBearingTest,
    ::testing::Values(LookupCase{"exact_call", "QZ1ABC", "QZ", "050", "skim"},
                      LookupCase{"three_character_key", "QZ1XYZ", "QZ", "045", "skim-prefix"},
                      LookupCase{"three_character_key_of_short_call", "QZ5XX", "QZ", "080", "skim-prefix"},
                      LookupCase{"two_character_key", "QZ6AB", "QZ", "045", "skim-prefix"},
                      LookupCase{"key_begins_with_prefix", "AB1CD", "QZ", "045", "skim-prefix"},
                      LookupCase{"digit_rule", "AB1CD", "QZ5B", "080", "skim-prefix"},
                      LookupCase{"country", "AB1CD", "XX", "310", "country"},  // 50N 10E
                      LookupCase{"nothing", "QY2AB", "QY", "", "none"},
                      LookupCase{"empty_prefix", "AB1CD", "", "", "none"}),
    test::RowName);

// The country list is empty by default, so a bearing found that way can only come from the skim
// list.
std::string Lookup(const std::string& spot, const char* beacon, const LineList& skim,
                   const LineList& country = LineList()) {
    return BearingIndex(beacon, "QF55HJ", skim, country).Lookup(spot);
}

TEST(LookupBearing, FourSpaceRuleKeepsTheBeaconOffItsOwnLine) {
    const LineList skim = Sorted({"QZ7RLM,AA00,123"});
    EXPECT_EQ(Lookup(SpotWith("QZ7RLM", "ZZ"), "QZ7RLM", skim), "123")
        << "step 1 skips it, but its key QZ7 still begins the call in step 2";
    EXPECT_EQ(Lookup(SpotWith("QZ7ABC", "ZZ"), "QZ7RLM", skim), "123");
    EXPECT_EQ(Lookup(SpotWith("QZ1AB", "ZZ"), "XX", skim), "123");
    EXPECT_EQ(Lookup(SpotWith("QZ1AB", "ZZ"), "QZ", skim), "") << "a two-character beacon blanks the two-character key QZ";
    // The beacon's call is searched as four spaces, so a partner of four spaces finds the very
    // line that was masked.
    EXPECT_EQ(Lookup(SpotWith("    ", "ZZ"), "QZ7RLM", skim), "123");
}

TEST(LookupBearing, PassesOverEmptyBearingsAndUsesDigitRule) {
    // QZ1AAA is found exactly but has no bearing, so the search goes on to the next QZ1 line. For
    // the prefix QZB the keys QZ1 do not fit, because a digit in third place is kept.
    const LineList skim = Sorted({"QZ1AAA,AA00,", "QZ1ABC,AA00,050", "QZA9,AA00,077"});
    EXPECT_EQ(Lookup(SpotWith("QZ1AAA", "QQ"), "X", skim), "050");
    EXPECT_EQ(Lookup(SpotWith("AB1CD", "QZB"), "X", skim), "077") << "QZA cut to QZ by the digit rule";
}

TEST(LookupBearing, EmptySkimListFindsNothingEvenInTheCountryTable) {
    // The same spot gives 310 when the skim list has lines, so the country step depends on that
    // list not being empty.
    EXPECT_EQ(Lookup(SpotWith("AB1CD", "XX"), "QZ7RLM", LineList(), kCountry), "");
}

TEST(LookupBearing, CountryStepTakesTheFirstLineInListOrder) {
    // Both lines begin with XX. A comma sorts before 9, so the list puts XX,Short first although
    // it was added second.
    const LineList country = Sorted({"XX9,Longer,EU {10^0}", "XX,Short,EU {50^-10}"});
    EXPECT_EQ(Lookup(SpotWith("AB1CD", "XX"), "QZ7RLM", kSkim, country), "310");
}

TEST(LookupBearing, CountryBearingsReadTheLastFieldSoANameMayHoldAComma) {
    // This line matches neither spot; it is there because an empty skim list would stop the
    // country step from answering.
    const LineList skim = Sorted({"ZZ9ZZ,AA00,001"});
    const LineList country = Sorted({"FT0E,Juan de Nova, Europa,AF {-17.05^-42.72}", "Q,N,OC {-30.00^-150.00}"});
    EXPECT_EQ(Lookup(SpotWith("AB1CD", "FT0E"), "QZ7RLM", skim, country), "246");
    EXPECT_EQ(Lookup(SpotWith("AB1CD", "Q"), "QZ7RLM", skim, country), "354");
}

TEST(LocatePartner, GivesTheSourceAndThePointTheBearingWasTakenTo) {
    const LineList skim = Sorted({"QZ1ABC,JO89,324", "QZ2XY,,111"});
    BearingIndex index("QZ7RLM", "QF55HJ", skim, kCountry);

    const PartnerFix fromSkim = index.Locate(SpotWith("QZ1ABC", "QZ"));
    EXPECT_EQ(fromSkim.source, PartnerFix::Source::Skim);
    EXPECT_EQ(fromSkim.bearing, "324");
    ASSERT_TRUE(fromSkim.position.has_value());
    // The point is the south-west corner of the square, not its centre: J and 8 give 0 + 16 east,
    // O and 9 give 50 + 9 north.
    EXPECT_DOUBLE_EQ(fromSkim.position->lat, 59.0);
    EXPECT_DOUBLE_EQ(fromSkim.position->lon, 16.0);

    // The bearing is text from the line and needs no locator; an empty locator only leaves the
    // position unset.
    const PartnerFix noSquare = index.Locate(SpotWith("QZ2XY", "QZ"));
    EXPECT_EQ(noSquare.source, PartnerFix::Source::Skim);
    EXPECT_EQ(noSquare.bearing, "111");
    EXPECT_FALSE(noSquare.position.has_value());

    const PartnerFix fromCountry = index.Locate(SpotWith("AB1CD", "XX"));
    EXPECT_EQ(fromCountry.source, PartnerFix::Source::Country);
    EXPECT_EQ(fromCountry.bearing, "310");
    ASSERT_TRUE(fromCountry.position.has_value());
    EXPECT_DOUBLE_EQ(fromCountry.position->lat, 50.0);
    EXPECT_DOUBLE_EQ(fromCountry.position->lon, 10.0);

    const PartnerFix none = index.Locate(SpotWith("AB1CD", "YY"));
    EXPECT_EQ(none.source, PartnerFix::Source::None);
    EXPECT_EQ(none.bearing, "");
    EXPECT_FALSE(none.position.has_value());
}

TEST(CountryPoint, MalformedCoordinatesRaiseTheConversionError) {
    struct Bad {
        const char* line;
        const char* message;
    };
    // A missing brace or a missing ^ leaves an empty text to be read as a number, hence the '' in
    // the message. Latitude is read first, so abc is reported and def is not.
    for (const Bad& bad : {Bad{"X,N,EU 50^10", "'' is not a valid floating point value"},
                           Bad{"X,N,EU {50.5}", "'' is not a valid floating point value"},
                           Bad{"X,N,EU {abc^def}", "'abc' is not a valid floating point value"},
                           Bad{"X,N,EU {1^zz}", "'zz' is not a valid floating point value"}}) {
        EXPECT_EQ(test::ErrorOf([&] { CountryPoint(bad.line); }), bad.message) << bad.line;
    }
}

}  // namespace
}  // namespace tarvonel
