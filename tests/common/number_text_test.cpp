/*
 * Checks FormatNumber, ParseNumber and RoundTo15Digits against each other. Numbers are written
 * with at most 15 significant digits, a dot, and an E without a plus sign for very large or small
 * values; the reader takes a somewhat wider set of forms and refuses the rest with an error
 * quoting the text. Further tests cover the ends of the double range and comma locales.
 */
#include "common/number_text.h"

#include <clocale>
#include <iostream>
#include <locale>

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "test_support.h"

namespace tarvonel {
namespace {

struct FormatCase {
    const char* name;
    double value;
    const char* text;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesTheGeneralForm) { EXPECT_EQ(FormatNumber(GetParam().value), GetParam().text); }

// The limit of 15 digits also chooses the form: 123456789012345 is written out, while
// 1234567890123456 has 16 digits and becomes 1.23456789012346E15. On the small side 0.0001 stays
// fixed and 0.000015 takes an exponent. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumberTest,
    ::testing::Values(FormatCase{"whole", 47.0, "47"}, FormatCase{"negative", -34.625, "-34.625"},
                      FormatCase{"fifteen_digits", 150.0 + 35.0 / 60.0, "150.583333333333"},
                      FormatCase{"negative_zero", -0.0, "0"}, FormatCase{"small_exponent", 1.5e-5, "1.5E-5"},
                      FormatCase{"smallest_fixed", 0.0001, "0.0001"},
                      FormatCase{"large_exponent", 2e20, "2E20"},
                      FormatCase{"fifteen_whole_digits", 123456789012345.0, "123456789012345"},
                      FormatCase{"sixteen_whole_digits", 1234567890123456.0, "1.23456789012346E15"},
                      FormatCase{"trailing_zeros_dropped", 0.5, "0.5"}),
    test::RowName);

struct ParseCase {
    const char* name;
    const char* text;
    double value;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheForm) { EXPECT_DOUBLE_EQ(ParseNumber(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumberTest,
    ::testing::Values(ParseCase{"plain", "47", 47}, ParseCase{"fraction", "-33.87", -33.87},
                      ParseCase{"plus_sign", "+1.5", 1.5}, ParseCase{"spaces_around", "  12.5 ", 12.5},
                      ParseCase{"exponent", "1.5E-5", 1.5e-5}, ParseCase{"lower_exponent", "2e+20", 2e20},
                      ParseCase{"no_whole_digits", ".5", 0.5}, ParseCase{"no_fraction_digits", "5.", 5.0}),
    test::RowName);

TEST(ParseNumber, RejectsAnythingElseWithTheConversionError) {
    // Spaces around a number are accepted, but a tab is not, and spaces alone are no number. "1e"
    // fails for want of exponent digits.
    for (const char* text : {"", " ", "abc", "1,5", "1.2.3", "--1", "1e", "inf", "nan", "0x10", "1 2", "\t1"}) {
        // The message quotes the text unchanged, including its spaces or tab.
        std::string expected = "'";
        expected += text;
        expected += "' is not a valid floating point value";
        EXPECT_EQ(test::ErrorOf([&] { ParseNumber(text); }), expected);
    }
}

struct EdgeCase {
    const char* name;
    double value;
    const char* text;
    double readBack;  // what the text reads as: the value rounded to 15 significant digits
};

class NumberTextEdges : public ::testing::TestWithParam<EdgeCase> {};

// What the writer gives, the reader takes: at the ends of the double range too.
TEST_P(NumberTextEdges, WriterAndReaderAgree) {
    EXPECT_EQ(FormatNumber(GetParam().value), GetParam().text);
    // Exact equality, not the tolerance of EXPECT_DOUBLE_EQ: the text must give the very double
    // that RoundTo15Digits returns.
    EXPECT_EQ(ParseNumber(GetParam().text), GetParam().readBack);
    EXPECT_EQ(RoundTo15Digits(GetParam().value), GetParam().readBack);
}

// Ordinary rounding of the largest double would give 1.79769313486232E308, which is beyond the
// range of a double, so the expected text ends in 231 instead. Denormals have few bits: -1e-320 is
// stored as about -9.99988867182683E-321, and that is what gets written.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberTextEdges,
    ::testing::Values(
        EdgeCase{"largest", 1.7976931348623157e308, "1.79769313486231E308", 1.79769313486231e308},
        EdgeCase{"largest_negative", -1.7976931348623157e308, "-1.79769313486231E308", -1.79769313486231e308},
        EdgeCase{"largest_15_digits", 1.79769313486231e308, "1.79769313486231E308", 1.79769313486231e308},
        EdgeCase{"smallest_normal", 2.2250738585072014e-308, "2.2250738585072E-308", 2.2250738585072e-308},
        EdgeCase{"smallest_denormal", 4.9406564584124654e-324, "4.94065645841247E-324", 4.9406564584124654e-324},
        EdgeCase{"negative_denormal", -1e-320, "-9.99988867182683E-321", -9.99988867182683e-321},
        EdgeCase{"sixteen_whole_digits", 1e15, "1E15", 1e15}, EdgeCase{"seventeen_whole_digits", 1e16, "1E16", 1e16},
        EdgeCase{"fifteen_nines", 999999999999999.0, "999999999999999", 999999999999999.0},
        EdgeCase{"rounds_to_sixteen_digits", 9999999999999999.0, "1E16", 1e16}),
    test::RowName);

// Affects the C++ locale only. A std::locale built from a bare facet has no name, so making it
// global leaves the C locale alone, and the test has to switch that one separately.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(NumberText, IgnoresACommaLocale) {
    // Reference files are published with "."; a comma locale must not break them.
    const std::locale savedGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Copied at once, because a later setlocale call may overwrite the string it points to.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    // Where installed: the POSIX name, then the Windows one.
    const bool commaC = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                        std::setlocale(LC_NUMERIC, "German_Germany.1252") != nullptr;
    // EXPECT rather than ASSERT, so that a failure here still reaches the lines that restore both
    // locales for the tests that follow.
    EXPECT_EQ(FormatNumber(-34.625), "-34.625");
    EXPECT_DOUBLE_EQ(ParseNumber("150.5"), 150.5);
    EXPECT_THROW(ParseNumber("150,5"), AppError);
    std::setlocale(LC_ALL, savedC.c_str());
    std::locale::global(savedGlobal);
    if (!commaC) std::cout << "(no comma C locale installed here; checked the C++ global locale only)\n";
}

}  // namespace
}  // namespace tarvonel
