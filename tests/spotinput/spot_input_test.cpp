/*
 * Follows a path through ExpandSpotInput, which lists the inputs it stands for, and OpenSpotInput,
 * which gives their bytes. ReadAll joins the two steps, so the good cases can compare whole
 * contents and the bad ones meet an error from either step. The damaged zips are a table of cases:
 * each writes its own archive into a fresh folder, and one test body checks the message.
 */
#include "spotinput/spot_input.h"

#include <functional>

#include <gtest/gtest.h>

#include "test_support.h"
#include "zip_maker.h"

namespace tarvonel {
namespace {

using test::MakeZip;
using test::ReadFile;
using test::WriteFile;
using test::ZipMember;
using Kind = ZipMember::Kind;

// K1AB occurs once in these 33 bytes; the wrong_crc case relies on finding it in the archive.
const std::string kDay = "callsign,de_pfx\nQZ7RLM,QZ\nK1AB,K\n";

// Every byte of every input the path stands for, member after member.
std::string ReadAll(const std::filesystem::path& path) {
    std::string all;
    for (const SpotInput& input : ExpandSpotInput(path)) {
        const auto source = OpenSpotInput(input);
        char buffer[7];  // small reads cross many inflate blocks
        // A read of 0 ends the input, and a short read adds only the bytes it got. The 33 bytes of
        // kDay need at least five reads.
        for (std::size_t got; (got = source->Read(buffer, sizeof buffer)) > 0;) all.append(buffer, got);
    }
    return all;
}

TEST(SpotInput, CsvFileStandsForItself) {
    test::TempDir dir;
    WriteFile(dir / "day.csv", kDay);
    const auto inputs = ExpandSpotInput(dir / "day.csv");
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_FALSE(inputs[0].InZip());
    // asPath is where the input would lie as a plain csv file, so for a real csv file it is the
    // file itself.
    EXPECT_EQ(inputs[0].asPath, dir / "day.csv");
    EXPECT_EQ(inputs[0].size, kDay.size());
    EXPECT_EQ(ReadAll(dir / "day.csv"), kDay);
}

TEST(SpotInput, ZipMembersReadAsCsvFilesBesideTheZip) {
    test::TempDir dir;
    std::string big;  // several inflate blocks and read buffers
    // About 2.5 MB: 37 bytes a line besides the number, times 60000, and some 289000 digits.
    for (int i = 0; i < 60000; ++i) big += "QZ7RLM,QZ,OC,14025,20m,K1AB,K,NA,CQ," + std::to_string(i) + "\n";
    // The upper-case ".ZIP" and ".CSV" must be recognised like the lower-case ones, while the text
    // file and the folder entry are passed over without an error.
    MakeZip(dir / "20170717.ZIP", {{"readme.txt", "not a spot file"},
                                   {"20170717.csv", big},
                                   {"old/20170716.CSV", kDay},
                                   {"pictures/", "", Kind::Folder}});
    const auto inputs = ExpandSpotInput(dir / "20170717.ZIP");
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].asPath, dir / "20170717.csv");
    EXPECT_EQ(inputs[0].member, "20170717.csv");
    EXPECT_EQ(inputs[0].size, big.size());
    EXPECT_EQ(inputs[1].asPath, dir / "20170716.CSV") << "a member under a folder reads as its base name";
    // Unlike asPath, Name() keeps the member's folder, so a message can point to the exact entry
    // in the zip.
    EXPECT_EQ(inputs[1].Name(), (dir / "20170717.ZIP").string() + ": old/20170716.CSV");
    EXPECT_EQ(ReadAll(dir / "20170717.ZIP"), big + kDay);
}

// Flips one byte of a stored member's data, so only its CRC can tell.
void PatchFirst(const std::filesystem::path& zip, const std::string& from, const std::string& to) {
    std::string bytes = ReadFile(zip);
    const std::size_t at = bytes.find(from);
    // The text can be found because the member is stored; deflated data would not normally show it
    // as it is.
    ASSERT_NE(at, std::string::npos);
    // Both texts must have the same length, or the sizes and offsets recorded in the zip would no
    // longer fit.
    bytes.replace(at, from.size(), to);
    WriteFile(zip, bytes);
}

struct DamagedZip {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string reason;  // the message after "Cannot read zip "<path>": "
};

class DamagedZipTest : public testing::TestWithParam<DamagedZip> {};

TEST_P(DamagedZipTest, FailsWithOneLineNamingTheZip) {
    test::TempDir dir;
    const auto zip = dir / "20170717.zip";
    GetParam().make(zip);
    // Reading to the end matters: a CRC can be judged only once all of a member's data has been
    // read, after the listing has succeeded.
    const std::string error = test::ErrorOf([&] { ReadAll(zip); });
    EXPECT_EQ(error, "Cannot read zip \"" + zip.string() + "\": " + GetParam().reason);
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// The function at the end names each test after its case, so the names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedZipTest,
    testing::Values(
        DamagedZip{"truncated",
                   [](const std::filesystem::path& zip) {
                       MakeZip(zip, {{"20170717.csv", kDay}});
                       const std::string bytes = ReadFile(zip);
                       // A zip keeps its directory at the end, so the first half alone has none
                       // and gets the same message as the html page below.
                       WriteFile(zip, bytes.substr(0, bytes.size() / 2));
                   },
                   "Not a zip archive"},
        DamagedZip{"not_a_zip",
                   [](const std::filesystem::path& zip) { WriteFile(zip, "<html>Not found</html>\n"); },
                   "Not a zip archive"},
        DamagedZip{"wrong_crc",
                   [](const std::filesystem::path& zip) {
                       // The last two flags are encryption, off, and storing without compression,
                       // on, which leaves K1AB legible for PatchFirst.
                       MakeZip(zip, {{"20170717.csv", kDay, Kind::File, false, true}});
                       PatchFirst(zip, "K1AB", "K1AC");
                   },
                   "20170717.csv: CRC error"},
        DamagedZip{"encrypted",
                   [](const std::filesystem::path& zip) {
                       MakeZip(zip, {{"20170717.csv", kDay, Kind::File, true}});
                   },
                   "member \"20170717.csv\" is encrypted"},
        DamagedZip{"no_csv_member",
                   [](const std::filesystem::path& zip) { MakeZip(zip, {{"20170717.txt", kDay}}); },
                   "it holds no .csv file"},
        DamagedZip{"empty_zip", [](const std::filesystem::path& zip) { MakeZip(zip, {{"x.txt", ""}}); },
                   "it holds no .csv file"},
        DamagedZip{"link_member",
                   [](const std::filesystem::path& zip) {
                       // A link's content is the path it points to. The name ends in .csv like a
                       // good member's, so only the kind sets it apart.
                       MakeZip(zip, {{"20170717.csv", "/etc/passwd", Kind::Link}});
                   },
                   "member \"20170717.csv\" is not a regular file"},
        DamagedZip{"folder_member",
                   [](const std::filesystem::path& zip) { MakeZip(zip, {{"20170717.csv/", "", Kind::Folder}}); },
                   "it holds no .csv file"},
        DamagedZip{"parent_step",
                   [](const std::filesystem::path& zip) { MakeZip(zip, {{"../20170717.csv", kDay}}); },
                   "member \"../20170717.csv\" has \"..\" in its name"},
        DamagedZip{"same_base_name_twice",
                   [](const std::filesystem::path& zip) {
                       // The full names differ, but without their folders both members would read
                       // as the same 20170717.csv beside the zip.
                       MakeZip(zip, {{"a/20170717.csv", kDay}, {"b/20170717.csv", kDay}});
                   },
                   "two members are named \"20170717.csv\""}),
    [](const testing::TestParamInfo<DamagedZip>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvonel
