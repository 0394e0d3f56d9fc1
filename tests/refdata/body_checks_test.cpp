/*
 * Feeds made-up file bodies to the three checks for downloaded tables and compares the whole
 * answer: an empty string when the body passes, otherwise a sentence that names the problem. Each
 * row of the table pairs one check with one body, which the test writes to a temporary file, since
 * the checks read from a path. The rows cover wrong content such as web pages, damaged text, and
 * limits that still pass. Real cty.dat files then go through their check as well, and have to be
 * accepted.
 */
#include "refdata/body_checks.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

using test::TempDir;
using test::WriteFile;

using Check = std::string (*)(const std::filesystem::path&);

// One row: which check runs, on which bytes, and the answer expected. The body is a std::string,
// not a C string, as one row holds a NUL byte.
struct BodyCase {
    const char* name;
    Check check;
    std::string body;
    const char* problem;  // empty when the body passes
};

class DownloadedBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(DownloadedBody, IsTakenOnlyWhenItIsTheFile) {
    TempDir dir;
    WriteFile(dir / "body", GetParam().body);
    // Compares text, not pointers, because the check returns a std::string. The match is exact, so
    // new wording in a message has to be repeated in the rows.
    EXPECT_EQ(GetParam().check(dir / "body"), GetParam().problem);
}

const std::string kHeader = "Examplia:                 14:  27:  EU:   50.00:   -10.00:    -1.0:  XQ/a:\r\n";
// Shared by the rows whose first line is no header: seven fields, an indented line, a single byte,
// a blank line.
const char* const kNoCty = "the server sent no cty.dat: its first line is not an entity header with 8 fields";

INSTANTIATE_TEST_SUITE_P(
    BodyChecks, DownloadedBody,
    ::testing::Values(BodyCase{"cty_entity", &CtyDatProblem, kHeader + "    XQ0A,XQ1(15)[28];\r\n", ""},
                      BodyCase{"cty_lf_only_and_no_final_line_end", &CtyDatProblem,
                               "Examplia: 14: 27: EU: 50.00: -10.00: -1.0: XQ:\n    XQ;", ""},
                      BodyCase{"cty_web_page", &CtyDatProblem, "<!DOCTYPE html>\n<html><body>Moved</body></html>\n",
                               "the server sent no cty.dat: it is a web page"},
                      BodyCase{"cty_header_of_seven_fields", &CtyDatProblem,
                               "Examplia: 14: 27: EU: 50.00: -10.00: -1.0\r\n", kNoCty},
                      BodyCase{"cty_header_indented_like_an_alias_line", &CtyDatProblem,
                               "    Examplia: 14: 27: EU: 50.00: -10.00: -1.0: XQ:\r\n", kNoCty},
                      BodyCase{"cty_one_byte", &CtyDatProblem, "x", kNoCty},
                      BodyCase{"cty_blank_first_line", &CtyDatProblem, "\r\n" + kHeader, kNoCty},
                      BodyCase{"cty_nul_inside", &CtyDatProblem, kHeader + std::string("    XQ0A\0;\r\n", 12),
                               "the server sent no cty.dat: it holds a control byte (code 0) on line 2"},
                      // The converter's refusals, so that a body it would refuse never replaces cty.dat.
                      BodyCase{"cty_cut_inside_an_alias_list", &CtyDatProblem, kHeader + "    XQ0A,=NP2WJ(4)",
                               "the alias list on line 2 in the cty.dat sent has no \";\" before the end of the "
                               "file: the file was cut short"},
                      BodyCase{"cty_cr_line_ends", &CtyDatProblem,
                               "Examplia: 14: 27: EU: 50.00: -10.00: -1.0: XQ:\r    XQ0A;\r",
                               "the cty.dat sent ends its lines with a lone CR (old Mac text), which is read as no "
                               "line end: save it with LF or CR LF line ends"},
                      BodyCase{"cty_blank_line_between_entities", &CtyDatProblem,
                               kHeader + "    XQ0A;\r\n\r\n" + kHeader + "    XQ0A;\r\n",
                               "empty line 3 in the cty.dat sent"},
                      BodyCase{"calls_rows", &CallsProblem, "G3XYZ,IO91\r\nDL1ABC,JO62qm,extra\r\n\r\n", ""},
                      BodyCase{"calls_error_text", &CallsProblem, "Service unavailable\r\n",
                               "the server sent no calls.txt: line 1 is not call,grid"},
                      BodyCase{"calls_row_without_grid", &CallsProblem, "G3XYZ,IO91\r\nDL1ABC,\r\n",
                               "the server sent no calls.txt: line 2 is not call,grid"},
                      BodyCase{"calls_web_page", &CallsProblem, "  <html>\n</html>\n",
                               "the server sent no calls.txt: it is a web page"},
                      BodyCase{"calls_blank_lines_only", &CallsProblem, "\r\n \r\n",
                               "the server sent no calls.txt: it has no lines"},
                      BodyCase{"calls_cr_line_ends", &CallsProblem, "G3XYZ,IO91\rDL1ABC,JO62\r",
                               "the calls.txt sent ends its lines with a lone CR (old Mac text), which is read as no "
                               "line end: save it with LF or CR LF line ends"},
                      BodyCase{"calls_escape_byte", &CallsProblem, "G3XYZ,IO91\x1b\r\n",
                               "the server sent no calls.txt: it holds a control byte (code 27) on line 1"},
                      BodyCase{"vk_rows_with_a_blank_line", &VkInfoProblem,
                               "VK2ABC,-33.87,151.21,QF56od\r\n\r\nVK3XYZ,-37.8,145,\r\n", ""},
                      BodyCase{"vk_words_for_numbers", &VkInfoProblem, "VK2ABC,south,east,QF56\r\n",
                               "the server sent no basicVKinfo.txt: line 1 is not call,latitude,longitude,grid"},
                      BodyCase{"vk_latitude_past_the_pole", &VkInfoProblem,
                               "VK2ABC,-33.87,151.21,QF56od\r\nVK3XYZ,999,145,QF22\r\n",
                               "the server sent no basicVKinfo.txt: on line 2, latitude 999 is outside -90..90"},
                      BodyCase{"vk_longitude_of_1e308", &VkInfoProblem, "VK2ABC,-33.87,1e308,QF56od\r\n",
                               "the server sent no basicVKinfo.txt: on line 1, longitude 1e308 is outside -180..180"},
                      BodyCase{"vk_the_poles_and_the_date_line", &VkInfoProblem,
                               "VK0N,90,180,AR00\r\nVK0S,-90,-180,AA00\r\n", ""},
                      BodyCase{"vk_calls_txt_instead", &VkInfoProblem, "VK2ABC,QF56\r\n",
                               "the server sent no basicVKinfo.txt: line 1 is not call,latitude,longitude,grid"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the real publishers send must pass.
TEST(BodyChecks, RealFilesPass) {
    for (const char* name : {"cty.dat", "cty-older.dat", "cty-normal-2022.dat"}) {
        TARVONEL_REQUIRE_REAL_DATA(path, name);
        // An empty answer means accepted; the name tells which of the files failed.
        EXPECT_EQ(CtyDatProblem(path), "") << name;
    }
}

}  // namespace
}  // namespace tarvonel
