#include "fetch/day_zip_check.h"

#include <gtest/gtest.h>

#include "fetch/zip_structure.h"
#include "spotinput/spot_input.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::TempDir;
using test::WriteFile;

// Zips written by Python's zipfile module (stored, dated 2017-07-18), holding one
// member "a.csv" or "a.txt" with the bytes "x\n".
const std::string kCsvZip(
    "PK\x03\x04\x14\x00\x00\x00\x00\x00\x00\x00\xf2\x4a\x1f\x08\xea\x46\x02\x00\x00\x00\x02\x00\x00\x00\x05\x00"
    "\x00\x00" "a.csv" "x\n"
    "PK\x01\x02\x14\x03\x14\x00\x00\x00\x00\x00\x00\x00\xf2\x4a\x1f\x08\xea\x46\x02\x00\x00\x00\x02\x00\x00\x00"
    "\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xa4\x81\x00\x00\x00\x00" "a.csv"
    "PK\x05\x06\x00\x00\x00\x00\x01\x00\x01\x00\x33\x00\x00\x00\x25\x00\x00\x00\x00\x00",
    110);
const std::string kTxtZip(
    "PK\x03\x04\x14\x00\x00\x00\x00\x00\x00\x00\xf2\x4a\x1f\x08\xea\x46\x02\x00\x00\x00\x02\x00\x00\x00\x05\x00"
    "\x00\x00" "a.txt" "x\n"
    "PK\x01\x02\x14\x03\x14\x00\x00\x00\x00\x00\x00\x00\xf2\x4a\x1f\x08\xea\x46\x02\x00\x00\x00\x02\x00\x00\x00"
    "\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xa4\x81\x00\x00\x00\x00" "a.txt"
    "PK\x05\x06\x00\x00\x00\x00\x01\x00\x01\x00\x33\x00\x00\x00\x25\x00\x00\x00\x00\x00",
    110);

// Offsets in those zips: the member's name in its local header, its bytes, its name
// in the central directory, and the end record's count of entries and directory offset.
constexpr std::size_t kLocalName = 30;
constexpr std::size_t kMemberBytes = 35;
constexpr std::size_t kCentralName = 83;
constexpr std::size_t kEntryCount = 98;
constexpr std::size_t kDirectoryOffset = 104;

// `zip` with the bytes at `at` replaced by `bytes`.
std::string Patched(std::size_t at, const std::string& bytes, std::string zip = kCsvZip) {
    zip.replace(at, bytes.size(), bytes);
    return zip;
}

// The zip with a comment of `comment` (the end record's last field counts it).
std::string Commented(const std::string& comment) {
    std::string zip = kCsvZip;
    zip[zip.size() - 2] = static_cast<char>(comment.size());
    return zip + comment;
}

const char* const kNoZip = "the server sent no zip file";
const char* const kCutShort = "the server sent no whole zip: its end is missing";
const char* const kDamaged = "the server sent a damaged zip: its central directory does not hold together";
const char* const kNoCsv = "the server sent a zip without a .csv file";

struct ZipBodyCase {
    const char* name;
    std::string body;
    const char* problem;  // empty when the body passes
};

class DownloadedDay : public ::testing::TestWithParam<ZipBodyCase> {};

// The records alone, as the only check of a build that reads no zips.
TEST_P(DownloadedDay, IsTakenOnlyWhenItsRecordsHoldTogether) {
    TempDir dir;
    WriteFile(dir / "20170717.zip", GetParam().body);
    EXPECT_EQ(ZipStructureProblem(dir / "20170717.zip"), GetParam().problem);
    EXPECT_EQ(DayZipProblem(dir / "20170717.zip"), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    DayZipProblem, DownloadedDay,
    ::testing::Values(ZipBodyCase{"whole_zip", kCsvZip, ""},
                      ZipBodyCase{"member_name_in_capitals",
                                  Patched(kCentralName, "A.CSV", Patched(kLocalName, "A.CSV")), ""},
                      ZipBodyCase{"zip_with_a_comment", Commented("PK\x05\x06 looks like an end"), ""},
                      ZipBodyCase{"web_page", "<html><body>Try later</body></html>", kNoZip},
                      ZipBodyCase{"empty_zip", std::string("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22),
                                  kNoZip},
                      ZipBodyCase{"cut_inside_the_signature", "PK\x03", kNoZip},
                      ZipBodyCase{"first_half", kCsvZip.substr(0, 55), kCutShort},
                      ZipBodyCase{"last_byte_missing", kCsvZip.substr(0, 109), kCutShort},
                      ZipBodyCase{"signature_then_junk", "PK\x03\x04" + std::string(200, 'j'), kCutShort},
                      ZipBodyCase{"directory_offset_off_by_one", Patched(kDirectoryOffset, "\x26"), kDamaged},
                      ZipBodyCase{"directory_past_the_end_record", Patched(kDirectoryOffset, "\x40"), kDamaged},
                      ZipBodyCase{"two_entries_counted", Patched(kEntryCount, "\x02"), kDamaged},
                      ZipBodyCase{"zip64_without_its_records", Patched(kEntryCount, "\xff\xff"), kDamaged},
                      ZipBodyCase{"no_csv_member", kTxtZip, kNoCsv}),
    test::RowName);

// A wrong CRC is inside a member: only reading it shows that.
TEST(DayZipProblem, ReadsTheMembersWhereTheBuildReadsZips) {
    TempDir dir;
    WriteFile(dir / "20170717.zip", Patched(kMemberBytes, "y"));
    EXPECT_EQ(ZipStructureProblem(dir / "20170717.zip"), "");
#if TARVONEL_ZIP
    EXPECT_EQ(DayZipProblem(dir / "20170717.zip"), "the server sent an unreadable zip: a.csv: CRC error");
#else
    EXPECT_EQ(DayZipProblem(dir / "20170717.zip"), "");
#endif
}

// A zip bomb is no day: a member holding more than a day's text is refused. The
// limit is made small here so that the zip can be small.
TEST(DayZipProblem, RefusesAMemberLargerThanADaysText) {
    TempDir dir;
    WriteFile(dir / "20170717.zip", kCsvZip);
    EXPECT_EQ(kLargestZipMember, 1'000'000'000u);
#if TARVONEL_ZIP
    EXPECT_EQ(DayZipProblemWithin(dir / "20170717.zip", 1),
              "the server sent an unreadable zip: member \"a.csv\" holds more than 1 bytes of text: no day of spots "
              "is that large");
#else
    EXPECT_EQ(DayZipProblemWithin(dir / "20170717.zip", 1), "");
#endif
    EXPECT_EQ(DayZipProblemWithin(dir / "20170717.zip", 2), "");
}

// What the RBN really sends must pass.
TEST(DayZipProblem, RealDayPasses) {
    TARVONEL_REQUIRE_REAL_DATA(day, "rbn-days/20170717.zip");
    EXPECT_EQ(DayZipProblem(day), "");
}

}  // namespace
}  // namespace tarvonel
