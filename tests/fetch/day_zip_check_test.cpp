#include "fetch/day_zip_check.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

using test::TempDir;
using test::WriteFile;

struct ZipBodyCase {
    const char* name;
    std::string body;
    const char* problem;  // empty when the body passes
};

class DownloadedDay : public ::testing::TestWithParam<ZipBodyCase> {};

TEST_P(DownloadedDay, IsTakenOnlyWhenItIsAZip) {
    TempDir dir;
    WriteFile(dir / "20170717.zip", GetParam().body);
    EXPECT_EQ(DayZipProblem(dir / "20170717.zip"), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    DayZipProblem, DownloadedDay,
    ::testing::Values(ZipBodyCase{"zip_signature", std::string("PK\x03\x04\x14\0\0\0", 8), ""},
                      ZipBodyCase{"web_page", "<html>", "the server sent no zip file"},
                      ZipBodyCase{"zip_without_entries", std::string("PK\x05\x06\0\0\0\0", 8),
                                  "the server sent no zip file"},
                      ZipBodyCase{"cut_inside_the_signature", "PK\x03", "the server sent no zip file"}),
    test::RowName);

// What the RBN really sends must pass.
TEST(DayZipProblem, RealDayPasses) {
    TARVONEL_REQUIRE_REAL_DATA(day, "rbn-days/20170717.zip");
    EXPECT_EQ(DayZipProblem(day), "");
}

}  // namespace
}  // namespace tarvonel
