// A build without libzip reads csv inputs as before and refuses a zip in one line.
#include <gtest/gtest.h>

#include "common/app_error.h"
#include "spotinput/spot_input.h"
#include "test_support.h"

namespace tarvonel {
namespace {

TEST(SpotInputWithoutZip, AZipIsRefusedInOneLine) {
    test::TempDir dir;
    test::WriteFile(dir / "20210115.zip", "PK\x03\x04");
    try {
        ExpandSpotInput(dir / "20210115.zip");
        FAIL() << "a zip was taken";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "this build reads no zip files");
    }
}

TEST(SpotInputWithoutZip, ACsvIsOneInputOfItsOwn) {
    test::TempDir dir;
    test::WriteFile(dir / "day.csv", "callsign,de_pfx\n");
    const std::vector<SpotInput> inputs = ExpandSpotInput(dir / "day.csv");
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_FALSE(inputs[0].InZip());
    EXPECT_EQ(inputs[0].file, dir / "day.csv");
    EXPECT_EQ(inputs[0].size, 16u);
}

}  // namespace
}  // namespace tarvonel
