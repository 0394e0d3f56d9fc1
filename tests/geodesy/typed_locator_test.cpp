/*
 * Checks the strict reading of a locator typed by a user. Accepted text comes back without its
 * outer blanks and otherwise unchanged; anything else must fail IsValidLocator and make
 * TypedLocator throw an AppError whose message quotes the text.
 */
#include "geodesy/typed_locator.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

struct AcceptedCase {
    const char* name;
    const char* typed;
    const char* locator;
};

class TypedLocatorAccepts : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(TypedLocatorAccepts, GivesTheTrimmedLocator) { EXPECT_EQ(TypedLocator(GetParam().typed), GetParam().locator); }

// Letter case is kept, not normalised: qf55hj stays lower case. The two corner rows hold the
// lowest and highest character allowed at each of the eight places.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedLocatorAccepts,
    ::testing::Values(AcceptedCase{"square", "JO01", "JO01"}, AcceptedCase{"subsquare", "QF55HJ", "QF55HJ"},
                      AcceptedCase{"extended_square", "JN97AB12", "JN97AB12"},
                      AcceptedCase{"lower_case", "qf55hj", "qf55hj"},
                      AcceptedCase{"mixed_case", "Fn20xL", "Fn20xL"},
                      AcceptedCase{"blanks_trimmed", " \tJJ00\r\n", "JJ00"},
                      AcceptedCase{"first_corner", "AA00AA00", "AA00AA00"},
                      AcceptedCase{"last_corner", "RR99XX99", "RR99XX99"}),
    test::RowName);

struct RejectedCase {
    const char* name;
    const char* typed;
};

class TypedLocatorRejects : public ::testing::TestWithParam<RejectedCase> {};

// Both entry points get the same raw text, so the yes-or-no check and the throwing one cannot
// drift apart on these rows.
TEST_P(TypedLocatorRejects, WithAClearError) {
    EXPECT_FALSE(IsValidLocator(GetParam().typed));
    EXPECT_THROW(TypedLocator(GetParam().typed), AppError);
}

// 1234 and QF55H are refused here although LocatorToLatLon turns them into coordinates. The last
// literal is split in two because a hex escape takes in every hex digit after it, so \x96 would
// otherwise swallow the 01.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedLocatorRejects,
    ::testing::Values(RejectedCase{"empty", ""}, RejectedCase{"blanks_only", "   "},
                      RejectedCase{"three_characters", "JN9"}, RejectedCase{"five_characters", "QF55H"},
                      RejectedCase{"seven_characters", "JN97AB1"}, RejectedCase{"nine_characters", "JN97AB12C"},
                      RejectedCase{"field_past_R", "ZZ99"}, RejectedCase{"field_S", "SA00"},
                      RejectedCase{"latitude_field_past_R", "AS00"}, RejectedCase{"digit_as_field", "1234"},
                      RejectedCase{"letter_as_square", "JOA1"}, RejectedCase{"subsquare_past_X", "QF55HY"},
                      RejectedCase{"digit_as_subsquare", "QF5512"}, RejectedCase{"letter_as_extended", "JN97ABC2"},
                      RejectedCase{"inner_space", "JO 01"}, RejectedCase{"non_ascii_letter", "J\xc3\x96" "01"}),
    test::RowName);

// The typed text has blanks around it but the message quotes JN9 without them, so trimming comes
// before the check.
TEST(TypedLocator, ErrorNamesTheTextAndShowsTheForm) {
    EXPECT_EQ(test::ErrorOf([] { TypedLocator(" JN9 "); }),
              "\"JN9\" is not a Maidenhead locator: give 4, 6 or 8 characters such as JO01, QF55HJ or JN97AB12 "
              "(fields A-R, squares 0-9, subsquares A-X, extended squares 0-9)");
}

}  // namespace
}  // namespace tarvonel
