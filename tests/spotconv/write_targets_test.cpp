/*
 * Checks which output paths CheckWriteTargets refuses because they name a file the run reads. Both
 * tests build real files in a TempDir, since one file has to be reached under several names, and
 * pass the inputs from ExpandSpotInput, the targets and the data directory. ErrorOf hands back the
 * message, which is compared whole, so its wording and the spelling of the target count too.
 */
#include "spotconv/write_targets.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

using test::TempDir;
using test::WriteFile;

// Begins with the quote that closes the path: the test puts an opening quote and the target in
// front.
const std::string kIsTheInput =
    "\" is the input itself: it would be overwritten while it is read; rename the input or write somewhere else";

TEST(CheckWriteTargets, FindsTheInputUnderAnyNameAndOnlyIt) {
    TempDir dir;
    WriteFile(dir / "day.csv", "0123456789");
    WriteFile(dir / "twin.csv", "9876543210");  // another file of the same size
    const std::vector<SpotInput> inputs = ExpandSpotInput(dir / "day.csv");
    // Nothing in the spelling of a hard link leads back to day.csv, so comparing paths alone would
    // miss it.
    std::filesystem::create_hard_link(dir / "day.csv", dir / "linked.csv");
    for (const char* name : {"day.csv", "linked.csv", "./day.csv"}) {
        const std::filesystem::path target = dir.path() / name;
        std::string expected = "\"";
        expected += target.string();
        expected += kIsTheInput;
        // The harmless out.csv stands first, so the check has to go on past it.
        EXPECT_EQ(test::ErrorOf([&] { CheckWriteTargets(inputs, {dir / "out.csv", target}, dir / "data"); }), expected)
            << name;
    }
    // A twin of equal size, a file that does not exist and an empty path all pass, although no
    // data folder exists here.
    EXPECT_NO_THROW(CheckWriteTargets(inputs, {dir / "twin.csv", dir / "missing.csv", {}}, dir / "data"));
}

// The tables the reading loads are read as the inputs are: a picture or a merge
// onto one of them, under any name, would replace it.
TEST(CheckWriteTargets, RefusesTheTablesTheReadingLoads) {
    TempDir dir;
    WriteFile(dir / "day.csv", "0123456789");
    std::filesystem::create_directory(dir / "data");
    WriteFile(dir / "data" / "skim.txt", "QZ1ABC,AA00AA,050\r\n");
    WriteFile(dir / "data" / "ctybasic.txt", "QZ,Q Land,EU {1^2}\r\n");
    std::vector<const char*> names{"data/skim.txt", "data/ctybasic.txt", "data/../data/ctybasic.txt"};
#ifndef _WIN32
    std::filesystem::create_symlink(dir / "data" / "skim.txt", dir / "skim-link.png");
    names.push_back("skim-link.png");
#endif
    const std::vector<SpotInput> inputs = ExpandSpotInput(dir / "day.csv");
    for (const char* name : names) {
        const std::filesystem::path target = dir.path() / name;
        // "skim-link.png" contains "skim", so its message must name data/skim.txt, the file behind
        // the link.
        const bool skim = std::string(name).find("skim") != std::string::npos;
        const std::filesystem::path table = dir / "data" / (skim ? "skim.txt" : "ctybasic.txt");
        std::string expected = "\"";
        expected += target.string();
        expected += "\" is \"";
        expected += table.string();
        expected += "\", which this run reads: write somewhere else";
        EXPECT_EQ(test::ErrorOf([&] { CheckWriteTargets(inputs, {target}, dir / "data"); }), expected)
            << name;
    }
}

}  // namespace
}  // namespace tarvonel
