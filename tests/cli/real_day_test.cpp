// A real RBN day (2017-07-17, 89,503 lines) converted through the command line for
// a few busy skimmers, with small reference tables made here.
#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::ReadFile;
using test::RunProgram;
using test::WriteFile;

// Splits at CR LF only: a lone LF stays inside its line, and text after the last CR LF is dropped.
// A count taken from this therefore also checks that the output ends its lines with CR LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

TEST(RealDay, ConvertsBusySkimmers) {
    TARVONEL_REQUIRE_REAL_DATA(day, "rbn-20170717.csv");
    test::TempDir dir;
    std::filesystem::copy_file(day, dir / "20170717.csv");
    WriteFile(dir / "skim.txt", "DL3JRA,JO50,045\r\nOE3ABC,JN88,111\r\n");
    // Only OE, DL, KP4 and K stand in the two tables, so a spotter from elsewhere must come out
    // without a bearing.
    WriteFile(dir / "ctybasic.txt", "KP4,Puerto Rico,NA {18.18^66.55}\r\nK,United States,NA {37.53^91.67}\r\n");

    struct Beacon {
        const char* call;
        std::size_t kept;
    };
    for (const Beacon& beacon : {Beacon{"HA6PX", 2992}, Beacon{"SK3W", 2653}, Beacon{"KM3T", 2468}}) {
        const auto result = RunProgram(TARVONEL_CLI, {"convert", "20170717.csv", "--beacon", beacon.call}, dir.path());
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const auto lines = Lines(ReadFile(dir / ("20170717 " + std::string(beacon.call) + ".csv")));
        EXPECT_EQ(lines.size(), beacon.kept) << beacon.call;
        // The count for temp.txt is rounded down to whole tens: 2992 kept lines give 2990, and
        // 2653 give 2650. Each run replaces this file, so it has to be checked before the next
        // beacon is converted.
        EXPECT_EQ(Lines(ReadFile(dir / "temp.txt")).size(), beacon.kept / 10 * 10) << beacon.call;
    }

    const auto ha6px = Lines(ReadFile(dir / "20170717 HA6PX.csv"));
    // OE3DIA is not in skim.txt; its 111 is the figure of OE3ABC, the one OE line there.
    EXPECT_EQ(ha6px[0], "HA6PX,HA,EU,7009.2,40m,OE3DIA,OE,EU,CQ,8,17/07/2017 00:00:25,28,CW,111");
    EXPECT_EQ(ha6px[1], "HA6PX,HA,EU,7021.1,40m,NP4AW,KP4,NA,CQ,5,17/07/2017 00:04:45,24,CW,107");
    // DL3JRA has its own line in skim.txt, and its 045 keeps the leading zero.
    EXPECT_EQ(ha6px[2], "HA6PX,HA,EU,3514,80m,DL3JRA,DL,EU,CQ,16,17/07/2017 00:46:59,25,CW,045");
    EXPECT_EQ(ha6px.back(), "HA6PX,HA,EU,10133.6,30m,HB4FV/B,HB,EU,BEACON,4,17/07/2017 23:56:46,16,CW")
        << "no table knows HB: the line carries no bearing";
    const auto km3t = Lines(ReadFile(dir / "20170717 KM3T.csv"));
    EXPECT_EQ(km3t[0], "KM3T,K,NA,10104,30m,K5CD,K,NA,CQ,20,17/07/2017 00:00:19,24,CW,67");
}

}  // namespace
}  // namespace tarvonel
