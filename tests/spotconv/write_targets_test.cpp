#include "spotconv/write_targets.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

using test::TempDir;
using test::WriteFile;

const std::string kIsTheInput =
    "\" is the input itself: it would be overwritten while it is read; rename the input or write somewhere else";

TEST(CheckWriteTargets, FindsTheInputUnderAnyNameAndOnlyIt) {
    TempDir dir;
    WriteFile(dir / "day.csv", "0123456789");
    WriteFile(dir / "twin.csv", "9876543210");  // another file of the same size
    const std::vector<SpotInput> inputs = ExpandSpotInput(dir / "day.csv");
    std::filesystem::create_hard_link(dir / "day.csv", dir / "linked.csv");
    for (const char* name : {"day.csv", "linked.csv", "./day.csv"}) {
        const std::filesystem::path target = dir.path() / name;
        EXPECT_EQ(test::ErrorOf([&] { CheckWriteTargets(inputs, {dir / "out.csv", target}); }),
                  "\"" + target.string() + kIsTheInput)
            << name;
    }
    EXPECT_NO_THROW(CheckWriteTargets(inputs, {dir / "twin.csv", dir / "missing.csv", {}}));
}

}  // namespace
}  // namespace tarvonel
