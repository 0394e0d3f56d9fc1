/*
 * Runs the command line program's compare command with picture options and checks the files it
 * leaves beside its output. Run adds a test's options to a fixed comparison and starts the program
 * in the fixture's folder, where the relative input and picture names are resolved. The tests then
 * read the pictures back from that folder, or check that a failed picture leaves standard output
 * empty.
 */
#include <gtest/gtest.h>

#include "compare_day.h"
#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

// Width and height of a PNG, from its IHDR chunk.
std::pair<int, int> ComparePngSize(const std::string& png) {
    // PNG numbers are big-endian. The casts keep bytes above 127 from turning negative: 1000 is 00
    // 00 03 E8, and a signed E8 would spoil the sum.
    auto at = [&](std::size_t i) {
        return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16) |
               (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
    };
    // The signature takes 8 bytes, the chunk's length and type 4 each, so the width starts at 16
    // and the height at 20. The text must hold at least 24 bytes, which is not checked here.
    return {static_cast<int>(at(16)), static_cast<int>(at(20))};
}

class CliComparePictureTest : public ::testing::Test {
protected:
    test::ProgramResult Run(std::vector<std::string> more) {
        std::vector<std::string> args{"compare", "day1.csv", "day2.csv", "--heard", "QA1AA", "QB2BB", "--grid", "JJ00"};
        args.insert(args.end(), more.begin(), more.end());
        return test::RunProgram(TARVONEL_CLI, args, days.dir.path());
    }
    // gtest builds a new fixture for each test, so a picture or a changed input does not reach the
    // next test.
    test::CompareDays days;
};

TEST_F(CliComparePictureTest, DrawsBothImagesWithinTheSizeAndPrintsTheSameTable) {
    const auto plain = Run({});
    const auto drawn = Run({"--png", "compare.png", "--svg", "compare.svg", "--sector", "90"});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(drawn.out, test::kCompareDaysSectorTable + "# no difference shown (95%: -2 to 5, 9 pairs from 4 skimmers)\n");
    const std::string png = test::ReadFile(days.dir / "compare.png");
    // Must come before ComparePngSize, which reads up to byte 23 unchecked.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(ComparePngSize(png), std::make_pair(1000, 620)) << "as wide as the size, lower";
    EXPECT_NE(test::ReadFile(days.dir / "compare.svg").find("<svg"), std::string::npos);

    ASSERT_EQ(Run({"--png", "small.png", "--size", "400"}).exitCode, 0);
    // The height follows the width at 0.62: 1000 gives 620 and 400 gives 248.
    EXPECT_EQ(ComparePngSize(test::ReadFile(days.dir / "small.png")), std::make_pair(400, 248));
    EXPECT_EQ(plain.out, test::kCompareDaysTable + "# no difference shown (95%: -2 to 5, 9 pairs from 4 skimmers)\n");
}

TEST_F(CliComparePictureTest, NoPairStillDrawsAPicture) {
    const auto result = test::RunProgram(TARVONEL_CLI,
                                         {"compare", "day2.csv", "--heard", "QA1AA", "QB2BB", "--png", "none.png"},
                                         days.dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ComparePngSize(test::ReadFile(days.dir / "none.png")), std::make_pair(1000, 620));
}

TEST_F(CliComparePictureTest, AFailedPictureLeavesNoTable) {
    const auto unwritable = Run({"--png", "no/such/folder/compare.png"});
    EXPECT_EQ(unwritable.exitCode, 1);
    // The picture has to succeed before the table is printed; otherwise a failed run would leave
    // output that looks complete.
    EXPECT_EQ(unwritable.out, "");
    EXPECT_NE(unwritable.err.find("Cannot create file"), std::string::npos) << unwritable.err;

    // Taken before the run, to prove afterwards that the refusal came before the input was opened
    // for writing.
    const std::string before = test::ReadFile(days.dir / "day2.csv");
    const auto ontoInput = Run({"--svg", "day2.csv"});
    EXPECT_EQ(ontoInput.exitCode, 1);
    EXPECT_EQ(ontoInput.out, "");
    EXPECT_EQ(ontoInput.err,
              "\"day2.csv\" is the input itself: it would be overwritten while it is read; rename the input or "
              "write somewhere else.\n");
    EXPECT_EQ(test::ReadFile(days.dir / "day2.csv"), before);
}

}  // namespace
}  // namespace tarvonel
