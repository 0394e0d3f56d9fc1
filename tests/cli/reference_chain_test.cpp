// The whole chain through the command line on real public data: skim.txt from a copy
// of the RBN nodes page, ctybasic.txt from cty.dat, then a real day converted with them.
#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::ReadFile;
using test::RunProgram;

// Gives the whole first line that holds the piece, without its CR LF, or an empty string when the
// piece is nowhere in the text.
std::string FindLine(const std::string& text, const std::string& piece) {
    const std::size_t at = text.find(piece);
    if (at == std::string::npos) return {};
    // On the first line rfind finds no line feed and gives npos; adding 1 wraps that to 0, the
    // start of the text.
    const std::size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find("\r\n", at) - start);
}

TEST(ReferenceChain, SkimAndCountryTablesFeedARealConversion) {
    TARVONEL_REQUIRE_REAL_DATA(nodes, "rbn-nodes-with-header.txt");
    TARVONEL_REQUIRE_REAL_DATA(cty, "cty.dat");
    TARVONEL_REQUIRE_REAL_DATA(day, "rbn-20170717.csv");
    test::TempDir dir;
    // The skim and cty commands are given no file name, so the copies must bear the names they
    // look for in the working folder.
    std::filesystem::copy_file(nodes, dir / "skimmers.txt");
    std::filesystem::copy_file(cty, dir / "cty.dat");
    std::filesystem::copy_file(day, dir / "20170717.csv");

    auto result = RunProgram(TARVONEL_CLI, {"skim", "--beacon", "HA6PX"}, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Starting skim data\nDone..\n");
    const std::string skim = ReadFile(dir / "skim.txt");
    EXPECT_EQ(FindLine(skim, "SE5E,"), "SE5E,JO89,324");

    result = RunProgram(TARVONEL_CLI, {"cty"}, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Starting ctybasic.txt conversion\nDone..\n");
    // Longitudes count west as positive, so Hungary, 19.28 degrees east, has a minus sign.
    EXPECT_EQ(FindLine(ReadFile(dir / "ctybasic.txt"), "HA,Hungary"), "HA,Hungary,EU {47.12^-19.28}");

    // Must come last: it reads the skim.txt and ctybasic.txt that the two steps before left in the
    // folder.
    result = RunProgram(TARVONEL_CLI, {"convert", "20170717.csv", "--beacon", "HA6PX"}, dir.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string out = ReadFile(dir / "20170717 HA6PX.csv");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2992);
    // The 324 at the end is the figure the skim step wrote for SE5E. The commas on both sides of
    // the piece keep a longer call from matching.
    EXPECT_EQ(FindLine(out, ",SE5E,"),
              "HA6PX,HA,EU,7028.5,40m,SE5E,SM,EU,CQ,16,17/07/2017 16:41:41,31,CW,324");
    EXPECT_EQ(FindLine(out, ",UR6EA,"),
              "HA6PX,HA,EU,14032.2,20m,UR6EA,UR,EU,CQ,31,17/07/2017 17:29:16,30,CW,306");
}

}  // namespace
}  // namespace tarvonel
