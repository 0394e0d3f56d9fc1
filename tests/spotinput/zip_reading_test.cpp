// Zips as other tools write them, and zips with many members or damage past their
// first member.
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <zip.h>

#include "spotinput/spot_input.h"
#include "test_support.h"
#include "zip_maker.h"

namespace tarvonel {
namespace {

using test::MakeZip;
using test::ReadFile;
using test::WriteFile;
using test::ZipMember;

const std::string kMemberDay = "callsign,de_pfx\nQZ7RLM,QZ\nK1AB,K\n";
// CRC-32 of kMemberDay, little-endian as a zip stores it (Python: zlib.crc32 gives 0x24285a97).
const std::string kMemberDayCrc = "\x97\x5a\x28\x24";

std::string ReadInput(const SpotInput& input) {
    const auto source = OpenSpotInput(input);
    std::string all;
    char buffer[4096];
    for (std::size_t got; (got = source->Read(buffer, sizeof buffer)) > 0;) all.append(buffer, got);
    return all;
}

void ReplaceEvery(const std::filesystem::path& zip, const std::string& from, const std::string& to) {
    std::string bytes = ReadFile(zip);
    std::size_t count = 0;
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
        ++count;
    }
    ASSERT_GT(count, 0u) << "nothing to replace";
    WriteFile(zip, bytes);
}

std::string ZipError(const std::filesystem::path& zip, const std::string& reason) {
    return "Cannot read zip \"" + zip.string() + "\": " + reason;
}

// Many members: the zip is opened once for all of them, not once per member (which
// took minutes for a few thousand).
TEST(ZipReading, ReadsEveryMemberOfAZipOfThousands) {
    test::TempDir dir;
    std::vector<ZipMember> members;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        std::string text = std::to_string(i);
        text += "AB,K\n";
        members.push_back({"days/" + std::to_string(100000 + i) + ".csv", text});
        expected += text;
    }
    MakeZip(dir / "many.zip", members);
    const std::vector<SpotInput> inputs = ExpandSpotInput(dir / "many.zip");
    ASSERT_EQ(inputs.size(), 5000u);
    EXPECT_EQ(inputs[4999].asPath, dir / "104999.csv");
    std::string all;
    for (const SpotInput& input : inputs) all += ReadInput(input);
    EXPECT_EQ(all, expected);
}

struct ModeCase {
    const char* name;
    std::uint32_t mode;
    bool regular;
};

TEST(ZipReading, AUnixModeWithoutTypeBitsIsAPlainFile) {
    test::TempDir dir;
    for (const ModeCase& c : {ModeCase{"permissions only, as Python's writestr stores them", 0600, true},
                              ModeCase{"no mode at all", 0, true}, ModeCase{"regular file", 0100644, true},
                              ModeCase{"named pipe", 010644, false}, ModeCase{"folder", 040755, false}}) {
        const auto zip = dir / "day.zip";
        MakeZip(zip, {{"20170717.csv", kMemberDay, ZipMember::Kind::File, false, false, c.mode}});
        if (c.regular) {
            EXPECT_EQ(test::ErrorOf([&] { EXPECT_EQ(ReadInput(ExpandSpotInput(zip).at(0)), kMemberDay) << c.name; }),
                      "(no error)")
                << c.name;
        } else {
            EXPECT_EQ(test::ErrorOf([&] { ExpandSpotInput(zip); }),
                      ZipError(zip, "member \"20170717.csv\" is not a regular file"))
                << c.name;
        }
    }
}

TEST(ZipReading, TwoMembersOfOneNameAreNamedInTheError) {
    test::TempDir dir;
    const auto zip = dir / "day.zip";
    MakeZip(zip, {{"20170717.csv", kMemberDay}, {"20170718.csv", kMemberDay}});
    ReplaceEvery(zip, "20170718.csv", "20170717.csv");
    EXPECT_EQ(test::ErrorOf([&] { ExpandSpotInput(zip); }), ZipError(zip, "two members are named \"20170717.csv\""));
}

// The first member reads whole; the damaged second one fails, naming itself, at the
// latest when its end is read.
struct LaterDamage {
    const char* name;
    bool stored;
    std::function<void(const std::filesystem::path&)> damage;
    std::string reason;
};

TEST(ZipReading, DamageInALaterMemberNamesThatMember) {
    test::TempDir dir;
    const auto zip = dir / "days.zip";
    const std::string second = "callsign,de_pfx\nDL1XYZ,DL\n";
    static const std::string kSecondCrc = "\x0f\xd0\x34\x34";  // zlib.crc32 of `second`, little-endian
    for (const LaterDamage& c : {
             LaterDamage{"stored bytes changed", true, [](const auto& z) { ReplaceEvery(z, "DL1XYZ", "DL1XYY"); },
                         "20170718.csv: CRC error"},
             LaterDamage{"deflated member, other CRC in both headers", false,
                         [](const auto& z) { ReplaceEvery(z, kSecondCrc, "\x0f\xd0\x34\x35"); },
                         "20170718.csv: CRC error"},
         }) {
        MakeZip(zip, {{"20170717.csv", kMemberDay, ZipMember::Kind::File, false, c.stored},
                      {"20170718.csv", second, ZipMember::Kind::File, false, c.stored}});
        c.damage(zip);
        const std::vector<SpotInput> inputs = ExpandSpotInput(zip);
        ASSERT_EQ(inputs.size(), 2u) << c.name;
        EXPECT_EQ(ReadInput(inputs[0]), kMemberDay) << c.name;
        EXPECT_EQ(test::ErrorOf([&] { ReadInput(inputs[1]); }), ZipError(zip, c.reason)) << c.name;
    }
}

TEST(ZipReading, DamagedDeflateDataIsAnErrorNamingTheMember) {
    test::TempDir dir;
    const auto zip = dir / "day.zip";
    std::string day;  // long enough to be deflated, not stored
    for (int i = 0; i < 50; ++i) day += kMemberDay;
    MakeZip(zip, {{"20170717.csv", day}});
    std::string bytes = ReadFile(zip);
    // The data follows the local header: 30 bytes, then the name and the extra field,
    // whose lengths stand at bytes 26 and 28 (APPNOTE.TXT 4.3.7).
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]) |
                                        static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    bytes[30 + u16(26) + u16(28)] = '\xff';  // a block of the reserved type
    WriteFile(zip, bytes);
    EXPECT_EQ(test::ErrorOf([&] { ReadInput(ExpandSpotInput(zip).at(0)); }),
              ZipError(zip, "20170717.csv: damaged compressed data"));
}

// Several members of one zip read at once, as --jobs reads them: one file shared.
TEST(ZipReading, MembersOfOneZipReadOnSeveralThreads) {
    test::TempDir dir;
    std::vector<ZipMember> members;
    std::vector<std::string> texts;
    for (int m = 0; m < 4; ++m) {
        std::string text;
        for (int i = 0; i < 40000; ++i) {
            text += std::to_string(m);
            text += "AB,K,NA,";
            text += std::to_string(i * 7 + m);
            text += '\n';
        }
        members.push_back({"2017071" + std::to_string(m) + ".csv", text, ZipMember::Kind::File, false, m == 3});
        texts.push_back(text);
    }
    MakeZip(dir / "week.zip", members);
    const std::vector<SpotInput> inputs = ExpandSpotInput(dir / "week.zip");
    ASSERT_EQ(inputs.size(), 4u);
    std::vector<std::string> read(4);
    {
        std::vector<std::jthread> threads;
        for (std::size_t m = 0; m < 4; ++m) threads.emplace_back([&, m] { read[m] = ReadInput(inputs[m]); });
    }
    for (std::size_t m = 0; m < 4; ++m) EXPECT_TRUE(read[m] == texts[m]) << inputs[m].member;
}

TEST(ZipReading, AMemberGoneSinceTheListingIsNamed) {
    test::TempDir dir;
    const auto zip = dir / "day.zip";
    MakeZip(zip, {{"20170717.csv", kMemberDay}});
    const std::vector<SpotInput> inputs = ExpandSpotInput(zip);
    MakeZip(zip, {{"20170716.csv", kMemberDay}});
    EXPECT_EQ(test::ErrorOf([&] { ReadInput(inputs.at(0)); }), ZipError(zip, "member \"20170717.csv\" is gone"));
}

TEST(ZipReading, OtherCompressionMethodsAreReadByLibzip) {
    if (!zip_compression_method_supported(ZIP_CM_BZIP2, 1)) GTEST_SKIP() << "this libzip has no bzip2";
    test::TempDir dir;
    const auto zip = dir / "day.zip";
    MakeZip(zip, {{"20170717.csv", kMemberDay, ZipMember::Kind::File, false, false, std::nullopt, ZIP_CM_BZIP2}});
    EXPECT_EQ(ReadInput(ExpandSpotInput(zip).at(0)), kMemberDay);
    ReplaceEvery(zip, kMemberDayCrc, "\x97\x5a\x28\x25");
    EXPECT_EQ(test::ErrorOf([&] { ReadInput(ExpandSpotInput(zip).at(0)); }), ZipError(zip, "20170717.csv: CRC error"));
}

struct BombCase {
    const char* name;
    bool stored;
    std::optional<std::int32_t> method;
};

class ZipBomb : public ::testing::TestWithParam<BombCase> {};

// A member that inflates past a day's text is refused, whether its directory says so
// (found when the zip is listed) or lies (found by counting the bytes as they come).
// The limit is made small here, so that 1001 newlines stand for gigabytes.
TEST_P(ZipBomb, IsRefusedPastTheLargestMember) {
    if (GetParam().method && !zip_compression_method_supported(*GetParam().method, 1)) {
        GTEST_SKIP() << "this libzip lacks the method";
    }
    test::TempDir dir;
    const auto zip = dir / "day.zip";
    const std::string newlines(1001, '\n');
    MakeZip(zip, {{"20170717.csv", newlines, ZipMember::Kind::File, false, GetParam().stored, std::nullopt,
                   GetParam().method}});
    const std::string refused = ZipError(zip, "member \"20170717.csv\" holds more than 1000 bytes of text: no day of "
                                              "spots is that large");
    EXPECT_EQ(test::ErrorOf([&] { ExpandSpotInput(zip, 1000); }), refused);
    EXPECT_EQ(ReadInput(ExpandSpotInput(zip, 1001).at(0)), newlines);

    // The directory's sizes (1001, little-endian) made to say 1000: the inflated
    // bytes still count.
    ReplaceEvery(zip, std::string("\xe9\x03\x00\x00", 4), std::string("\xe8\x03\x00\x00", 4));
    const std::string error = test::ErrorOf([&] { ReadInput(ExpandSpotInput(zip, 1000).at(0)); });
    EXPECT_NE(error, "");
    if (GetParam().method) {
        EXPECT_EQ(error, refused);  // libzip's own reading does not see the lie
    }
}

INSTANTIATE_TEST_SUITE_P(ZipReading, ZipBomb,
                         ::testing::Values(BombCase{"deflated", false, std::nullopt},
                                           BombCase{"stored", true, std::nullopt},
                                           BombCase{"bzip2_read_by_libzip", false, ZIP_CM_BZIP2}),
                         test::RowName);

}  // namespace
}  // namespace tarvonel
