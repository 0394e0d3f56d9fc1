/*
 * Feeds country files, good and bad, to ConvertCtyFile and checks what it leaves behind in
 * ctybasic.txt. Each test puts a cty.dat into its own temporary folder, runs the conversion on
 * that folder and reads the result back. The good cases compare the whole table, order included.
 * The refused cases first plant an earlier ctybasic.txt and check both the exact error text and
 * that the planted table is still there unchanged. The real-data tests run the same conversion on
 * full country files and pin the row counts.
 */
#include "refdata/cty_convert.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

using test::ErrorOf;
using test::LinesOf;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The worked example: a header padded as cty.dat pads it and two alias lines.
const std::string kExamplia =
    "Examplia:                 14:  27:  EU:   50.00:   -10.00:    -1.0:  XQ/a:\r\n"
    "    XQ0A,XQ1(15)[28],=XQ0ABC,\r\n"
    "    =XQ0LONGCALL/MM[30];\r\n";

// Every call works in a fresh folder, so no case sees another's files. The rows come back in file
// order and without their line ends, so the cases check sorting but not the CR LF endings, which
// WorkedExample compares byte for byte.
std::vector<std::string> Converted(const std::string& cty) {
    TempDir dir;
    WriteFile(dir / "cty.dat", cty);
    ConvertCtyFile(dir.path());
    return LinesOf(dir / "ctybasic.txt");
}

TEST(CtyConvert, WorkedExample) {
    TempDir dir;
    WriteFile(dir / "cty.dat", kExamplia);
    // The header's XQ/a becomes XQ0A and the list adds four aliases, which makes five keys. The
    // alias XQ0A repeats the header's key, so four rows remain and four is the count returned. The
    // rows are sorted by key: XQ1 comes second in the list but lands last in the table.
    EXPECT_EQ(ConvertCtyFile(dir.path()), 4u);
    EXPECT_EQ(ReadFile(dir / "ctybasic.txt"),
              "XQ0A,Examplia,EU {50.00^-10.00}\r\n"
              "XQ0ABC,Examplia,EU {50.00^-10.00}\r\n"
              "XQ0LONGCAL,Examplia,EU {50.00^-10.00}\r\n"
              "XQ1,Examplia,EU {50.00^-10.00}\r\n");
}

struct ConversionCase {
    const char* name;
    std::string cty;
    // The expected rows in table order. Each is the key, the entity's name, the fourth header
    // field, and the fifth and sixth as {a^b}, with the number text copied as it stands: 1.0 stays
    // 1.0 and -17.05 keeps its sign.
    std::vector<std::string> table;
};

class CtyConversionRule : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CtyConversionRule, GivesTheTable) { EXPECT_EQ(Converted(GetParam().cty), GetParam().table); }

// A key is dropped as a duplicate only within one entity: xq falls to XQ of the same header, while
// XQ9Z listed by Aa and Bb gives two rows. Continuation lines are joined before the split at
// commas, so a comma at a line's end adds nothing, while ",," or ",;" gives an empty key, which
// sorts first. Joining without a comma fuses XQ1 and XQ2 into XQ1XQ2. While a list is open the
// next line belongs to it even without indentation; once ";" is met the rest of that line is
// dropped. Aliases ahead of any header get a row with empty entity fields.
INSTANTIATE_TEST_SUITE_P(
    CtyConvert, CtyConversionRule,
    ::testing::Values(
        ConversionCase{"alias_equal_ignoring_case_dropped_by_the_table",
                       "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    xq,XQ5;\n",
                       {"XQ,Ex,EU {1.0^2.0}", "XQ5,Ex,EU {1.0^2.0}"}},
        ConversionCase{"alias_shared_by_two_entities",
                       "Aa: 1: 2: EU: 1.0: 2.0: 0.0: XA:\n    =XQ9Z;\nBb: 1: 2: AS: 3.0: 4.0: 0.0: XB:\n    =XQ9Z;\n",
                       {"XA,Aa,EU {1.0^2.0}", "XB,Bb,AS {3.0^4.0}", "XQ9Z,Aa,EU {1.0^2.0}", "XQ9Z,Bb,AS {3.0^4.0}"}},
        ConversionCase{"double_comma_gives_an_empty_alias",
                       "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    XQ1,,XQ2;\n",
                       {",Ex,EU {1.0^2.0}", "XQ,Ex,EU {1.0^2.0}", "XQ1,Ex,EU {1.0^2.0}", "XQ2,Ex,EU {1.0^2.0}"}},
        ConversionCase{"comma_before_end_of_list_gives_an_empty_alias",
                       "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    XQ1,;\n",
                       {",Ex,EU {1.0^2.0}", "XQ,Ex,EU {1.0^2.0}", "XQ1,Ex,EU {1.0^2.0}"}},
        ConversionCase{"line_without_comma_runs_into_the_next",
                       "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    XQ1\n    XQ2;\n",
                       {"XQ,Ex,EU {1.0^2.0}", "XQ1XQ2,Ex,EU {1.0^2.0}"}},
        ConversionCase{"continuation_line_taken_whatever_it_begins_with",
                       "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    XQ1,\nXQ2: 9;\n",
                       {"XQ,Ex,EU {1.0^2.0}", "XQ1,Ex,EU {1.0^2.0}", "XQ2: 9,Ex,EU {1.0^2.0}"}},
        ConversionCase{"text_after_end_of_list_ignored",
                       "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    XQ1;XQ2,XQ3\n",
                       {"XQ,Ex,EU {1.0^2.0}", "XQ1,Ex,EU {1.0^2.0}"}},
        ConversionCase{"aliases_before_the_first_header",
                       "    XQ1;\nEx: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n",
                       {"XQ,Ex,EU {1.0^2.0}", "XQ1,, {^}"}},
        ConversionCase{"header_of_exactly_eight_fields", "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ\n", {"XQ,Ex,EU {1.0^2.0}"}},
        ConversionCase{"header_with_empty_prefix_still_written",
                       "Nowhere: 1: 2: EU: 1.0: 2.0: 0.0::\n",
                       {",Nowhere,EU {1.0^2.0}"}},
        ConversionCase{
            "tab_starts_a_header", "\tTabland: 1: 2: OC: -1.5: 170.0: 0.0: T9:\n", {"T9,Tabland,OC {-1.5^170.0}"}},
        ConversionCase{
            "comma_in_name_written_unchanged",
            "Juan de Nova, Europa:     39:  53:  AF:  -17.05:   -42.72:    -3.0:  FT/j:\r\n    FT0J,=FT4JA;\r\n",
            {"FT0J,Juan de Nova, Europa,AF {-17.05^-42.72}", "FT4JA,Juan de Nova, Europa,AF {-17.05^-42.72}"}},
        // The end of the file may follow a header line: that entity has no aliases.
        ConversionCase{"header_without_aliases_last",
                       "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    XQ1;\nYy: 1: 2: AS: 3.0: 4.0: 0.0: XY:",
                       {"XQ,Ex,EU {1.0^2.0}", "XQ1,Ex,EU {1.0^2.0}", "XY,Yy,AS {3.0^4.0}"}},
        // A lone CR inside a line of an LF or CR LF file is dropped, the line goes on.
        ConversionCase{"lone_cr_inside_a_later_line_dropped",
                       "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\r\n    XQ1,X\rQ2;\r\n",
                       {"XQ,Ex,EU {1.0^2.0}", "XQ1,Ex,EU {1.0^2.0}", "XQ2,Ex,EU {1.0^2.0}"}},
        ConversionCase{"lone_cr_at_the_end_of_the_file_dropped",
                       "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\r",
                       {"XQ,Ex,EU {1.0^2.0}"}}),
    test::RowName);

struct EmptyLineCase {
    const char* name;
    std::string cty;
    int lineNumber;
};

class CtyEmptyLine : public ::testing::TestWithParam<EmptyLineCase> {};

// An empty line means a damaged or cut file: the table the conversion runs use must
// stay as it was.
TEST_P(CtyEmptyLine, StopsAndKeepsTheEarlierTable) {
    TempDir dir;
    WriteFile(dir / "cty.dat", GetParam().cty);
    // The planted text is no valid table, so a conversion that rewrote the file, even with the
    // right rows, would show up in the last check.
    WriteFile(dir / "ctybasic.txt", "earlier table\r\n");
    EXPECT_EQ(ErrorOf([&] { ConvertCtyFile(dir.path()); }),
              "Empty line " + std::to_string(GetParam().lineNumber) + " in " + (dir / "cty.dat").string());
    EXPECT_EQ(ReadFile(dir / "ctybasic.txt"), "earlier table\r\n");
}

INSTANTIATE_TEST_SUITE_P(CtyConvert, CtyEmptyLine,
                         ::testing::Values(EmptyLineCase{"empty_file", "", 1},
                                           EmptyLineCase{"between_entities", kExamplia + "\r\n" + kExamplia, 4},
                                           EmptyLineCase{"inside_an_alias_list",
                                                         "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    XQ1,\n\n    XQ2;\n", 3},
                                           EmptyLineCase{"blank_last_line", kExamplia + "\r\n", 4},
                                           EmptyLineCase{"first_line", "\n" + kExamplia, 1}),
                         test::RowName);

struct JunkCase {
    const char* name;
    std::string cty;
    std::string message;  // after the full path of cty.dat
    int lineNumber;       // 0: the message names no line
};

class CtyJunk : public ::testing::TestWithParam<JunkCase> {};

// What a failed download, a wrong file or a damaged disk leaves in place of cty.dat
// must not replace the table the conversion runs look countries up in.
TEST_P(CtyJunk, IsRefusedAndKeepsTheEarlierTable) {
    TempDir dir;
    WriteFile(dir / "cty.dat", GetParam().cty);
    WriteFile(dir / "ctybasic.txt", "earlier table\r\n");
    const std::string path = (dir / "cty.dat").string();
    // With line number 0 the fault belongs to the file as a whole, as no header was found anywhere
    // in it, so the message opens with that instead of a line.
    const std::string expected = GetParam().lineNumber == 0
                                     ? "No entity header in " + path + GetParam().message
                                     : "Line " + std::to_string(GetParam().lineNumber) + " in " + path +
                                           GetParam().message;
    EXPECT_EQ(ErrorOf([&] { ConvertCtyFile(dir.path()); }), expected);
    EXPECT_EQ(ReadFile(dir / "ctybasic.txt"), "earlier table\r\n");
}

// These message parts begin with a blank or a colon because they are appended straight after the
// path of cty.dat.
const std::string kNotAHeader = " is no entity header of 8 \":\"-separated fields: this is no country file";
const std::string kNoCountryFile = ": this is no country file";
// The code is written in decimal: the delete character \x7f appears as 127 and the escape \x1b as
// 27.
std::string ControlCode(int code) {
    return " holds a control character (code " + std::to_string(code) + "): this is no country file";
}

// Control characters are looked for before the header is: the random bytes hold one colon, far too
// few for a header, yet the error names code 3. Bytes above 127 pass that check, or the first byte
// would have been reported. The two NUL texts carry explicit lengths, 47 and 34, because a string
// built from a plain literal would end at the NUL; editing them means counting again. Literals are
// split after \xd1 and \x7f since the "a" or "B" behind them would be read as further hex digits.
// Seven fields are one too few for a header.
INSTANTIATE_TEST_SUITE_P(
    CtyConvert, CtyJunk,
    ::testing::Values(
        JunkCase{"one_letter", "x", kNotAHeader, 1}, JunkCase{"one_space", " ", kNoCountryFile, 0},
        JunkCase{"html_page", "<!DOCTYPE html>\r\n<html><head><title>Moved</title></head></html>\r\n", kNotAHeader, 1},
        JunkCase{"html_after_an_entity", kExamplia + "<html>\r\n", kNotAHeader, 4},
        JunkCase{"header_one_field_short", "Examplia: 14: 27: EU: 50.00: -10.00: -1.0\n", kNotAHeader, 1},
        JunkCase{"only_aliases", "    XQ1,XQ2;\n", kNoCountryFile, 0},
        JunkCase{"nul_in_an_alias_list", std::string("Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    XQ1,X\0Q2;\n", 47),
                 ControlCode(0), 2},
        JunkCase{"nul_in_a_header", std::string("Ex: 1: 2: EU: 1.0: 2.0: 0.0: X\0Q:\n", 34), ControlCode(0), 1},
        JunkCase{"random_bytes", "\x8f\xd1" "a\x03\xe2\x7f" ":" "\x91\n", ControlCode(3), 1},
        JunkCase{"delete_character", kExamplia + "Bb: 1: 2: AS: 3.0: 4.0: 0.0: X\x7f" "B:\n", ControlCode(127), 4},
        JunkCase{"escape_in_a_continuation_line", "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    XQ1,\n\x1b[0mXQ2;\n",
                 ControlCode(27), 3}),
    test::RowName);

struct CutCase {
    const char* name;
    std::string cty;
    std::string message;  // with {} for the full path of cty.dat
};

class CtyCut : public ::testing::TestWithParam<CutCase> {};

// A file cut short (a broken transfer, a full disk) or read as one line would give a
// table that lacks most countries: it is refused, and the earlier table stays.
TEST_P(CtyCut, IsRefusedAndKeepsTheEarlierTable) {
    TempDir dir;
    WriteFile(dir / "cty.dat", GetParam().cty);
    WriteFile(dir / "ctybasic.txt", "earlier table\r\n");
    std::string expected = GetParam().message;
    // Each message must contain "{}": without it find returns npos and replace throws
    // std::out_of_range. Just the first one is filled in.
    expected.replace(expected.find("{}"), 2, (dir / "cty.dat").string());
    EXPECT_EQ(ErrorOf([&] { ConvertCtyFile(dir.path()); }), expected);
    EXPECT_EQ(ReadFile(dir / "ctybasic.txt"), "earlier table\r\n");
}

const std::string kCutShort = " has no \";\" before the end of the file: the file was cut short";
// Carries its own placeholder at the start because this error opens with the path, whereas
// kCutShort is appended after it.
const std::string kCrLineEnds =
    "{} ends its lines with a lone CR (old Mac text), which is read as no line end: save it with LF or CR LF line ends";

INSTANTIATE_TEST_SUITE_P(
    CtyConvert, CtyCut,
    ::testing::Values(
        CutCase{"list_cut_after_a_comma", "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    XQ1,\n    XQ2,\n",
                "The alias list on line 2 in {}" + kCutShort},
        CutCase{"list_cut_inside_an_alias", "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\n    XQ1,XQ2",
                "The alias list on line 2 in {}" + kCutShort},
        // As the probe's half-sent cty.dat ended.
        CutCase{"later_list_cut_inside_a_call", kExamplia + "Bb: 1: 2: AS: 3.0: 4.0: 0.0: XB:\r\n    XB1,=NP2WJ(4)",
                "The alias list on line 5 in {}" + kCutShort},
        CutCase{"list_runs_over_lines_to_the_end", kExamplia + "Bb: 1: 2: AS: 3.0: 4.0: 0.0: XB:\r\n    XB1,\r\n    XB2\r\n",
                "The alias list on line 5 in {}" + kCutShort},
        CutCase{"cr_line_ends", "Ex: 1: 2: EU: 1.0: 2.0: 0.0: XQ:\r    XQ1,XQ2;\rYy: 1: 2: AS: 3.0: 4.0: 0.0: XY:\r",
                kCrLineEnds},
        CutCase{"cr_line_ends_of_the_worked_example",
                "Examplia:                 14:  27:  EU:   50.00:   -10.00:    -1.0:  XQ/a:\r"
                "    XQ0A,XQ1(15)[28],=XQ0ABC,\r    =XQ0LONGCALL/MM[30];\r",
                kCrLineEnds}),
    test::RowName);

// The real file cut in half, as the probe's broken transfer left it.
TEST(CtyConvert, RealFileCutInHalfIsRefused) {
    TARVONEL_REQUIRE_REAL_DATA(cty, "cty.dat");
    TempDir dir;
    const std::string whole = ReadFile(cty);
    // Taking off trailing line ends and the ";" before them reopens a list that the cut happened
    // to finish. Without that, a half ending in ";" would be a complete country file and would be
    // accepted.
    std::string half = whole.substr(0, whole.size() / 2);
    // A cut inside an alias list, not just after one.
    while (!half.empty() && (half.back() == ';' || half.back() == '\n' || half.back() == '\r')) half.pop_back();
    WriteFile(dir / "cty.dat", half);
    WriteFile(dir / "ctybasic.txt", "earlier table\r\n");
    const std::string error = ErrorOf([&] { ConvertCtyFile(dir.path()); });
    // Which line the list begins on depends on the data file, so the start and the end of the
    // message are checked and the number between them is left open.
    EXPECT_EQ(error.rfind("The alias list on line ", 0), 0u) << error;
    EXPECT_NE(error.find(kCutShort), std::string::npos) << error;
    EXPECT_EQ(ReadFile(dir / "ctybasic.txt"), "earlier table\r\n");
}

TEST(CtyConvert, TabsStayWhereTheyAre) {
    // TAB is the one control character that text files hold as text.
    EXPECT_EQ(Converted("Ex:\t1:\t2:\tEU:\t1.0:\t2.0:\t0.0:\tXQ:\n    XQ1,\tXQ2;\n"),
              (std::vector<std::string>{"XQ,Ex,EU {1.0^2.0}", "XQ1,Ex,EU {1.0^2.0}", "XQ2,Ex,EU {1.0^2.0}"}));
}

TEST(CtyConvert, MissingCtyFileKeepsTheEarlierTable) {
    TempDir dir;
    WriteFile(dir / "ctybasic.txt", "earlier table\r\n");
    // This error names no path, unlike the ones for a file that exists but is refused.
    EXPECT_EQ(ErrorOf([&] { ConvertCtyFile(dir.path()); }), "File not found");
    EXPECT_EQ(ReadFile(dir / "ctybasic.txt"), "earlier table\r\n");
}

struct RealCtyCase {
    const char* file;
    // An exact row count, tied to one particular data file: replacing that file with a newer one
    // means setting the count and perhaps the samples anew.
    std::size_t lines;
    std::vector<std::string> samples;
};

class CtyConvertRealData : public ::testing::TestWithParam<RealCtyCase> {};

TEST_P(CtyConvertRealData, ConvertsTheWholeFile) {
    TARVONEL_REQUIRE_REAL_DATA(cty, GetParam().file);
    TempDir dir;
    // The conversion takes a folder and reads the fixed name cty.dat in it, so older files are
    // copied in under that name.
    std::filesystem::copy_file(cty, dir / "cty.dat");
    EXPECT_EQ(ConvertCtyFile(dir.path()), GetParam().lines);
    const std::vector<std::string> table = LinesOf(dir / "ctybasic.txt");
    // Compares the returned count with the rows really written, so the two cannot drift apart.
    EXPECT_EQ(table.size(), GetParam().lines);
    for (const std::string& sample : GetParam().samples) {
        EXPECT_NE(std::find(table.begin(), table.end(), sample), table.end()) << sample;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CtyConvert, CtyConvertRealData,
    ::testing::Values(RealCtyCase{"cty.dat",
                                  29200,
                                  {"1A,Sov Mil Order of Malta,EU {41.90^-12.43}",
                                   "FT0J,Juan de Nova, Europa,AF {-17.05^-42.72}",
                                   "GM0S,Shetland Islands,EU {60.50^1.50}", "3D2C,Conway Reef,OC {-22.00^-175.00}",
                                   "4U1V,Vienna Intl Ctr,EU {48.20^-16.30}", "HA,Hungary,EU {47.12^-19.28}",
                                   "VK9X,Christmas Island,OC {-10.48^-105.63}"}},
                      RealCtyCase{"cty-older.dat", 28392, {"FT0J,Juan de Nova, Europa,AF {-17.05^-42.72}"}},
                      RealCtyCase{"cty-normal-2022.dat", 5661, {"FT0J,Juan de Nova, Europa,AF {-17.05^-42.72}"}}),
    [](const auto& info) {
        // This case type has no name field, so the test name is made from the file name.
        // GoogleTest allows only letters, digits and underscores there: cty-older.dat becomes
        // cty_older_dat.
        std::string name = info.param.file;
        for (char& c : name) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char may hold.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

}  // namespace
}  // namespace tarvonel
