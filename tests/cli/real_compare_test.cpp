// Comparisons on a real RBN day (2017-07-17), with skim.txt and ctybasic.txt built
// by the command line from the real nodes page and cty.dat.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"

namespace tarvonel {
namespace {

class RealCompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path day = test::RealData("rbn-20170717.csv");
        const std::filesystem::path cty = test::RealData("cty.dat");
        const std::filesystem::path nodes = test::RealData("rbn-nodes-with-header.txt");
        if (day.empty() || cty.empty() || nodes.empty()) {
            GTEST_SKIP() << "real data rbn-20170717.csv, cty.dat or rbn-nodes-with-header.txt not found under "
                            "../shared/data/real";
        }
        std::filesystem::copy_file(day, dir / "20170717.csv");
        std::filesystem::copy_file(cty, dir / "cty.dat");
        std::filesystem::copy_file(nodes, dir / "skimmers.txt");
        ASSERT_EQ(Run({"cty", "--data", "."}).exitCode, 0);
        ASSERT_EQ(Run({"skim", "--data", ".", "--grid", "JN97"}).exitCode, 0);
    }
    test::ProgramResult Run(std::vector<std::string> args) {
        return test::RunProgram(TARVONEL_CLI, std::move(args), dir.path());
    }
    test::TempDir dir;
};

// The expected tables come from a separate pairing written in Python for this
// purpose (fields split by comma, medians and the binomial rank in exact fractions);
// the partners behind each row and the top one's share from another, short one.
TEST_F(RealCompareTest, TwoStationsHeardBySameSkimmers) {
    const auto result = Run({"compare", "20170717.csv", "--heard", "HG17VT", "HG17HA", "--grid", "JN97"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
              "all,0,360,92,1,-0.5,2,49,37,6,28,0.065\n"
              "40m,0,360,40,5,2,8,30,8,2,26,0.075\n"
              "30m,0,360,51,-1,-3,0,18,29,4,16,0.078\n"
              "20m,0,360,1,9,,,1,0,0,1,1\n"
              "# no difference shown (95%: -0.5 to 2, 92 pairs from 28 skimmers)\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(RealCompareTest, TwoSkimmersOnTheStationsBothHeard) {
    const auto result = Run({"compare", "20170717.csv", "--beacon", "DL9GTB", "HA6PX", "--grid", "JN97"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,stations,top_share\n"
              "all,0,360,1269,-2,-3,-1,518,709,42,491,0.025\n"
              "160m,0,360,4,-3.5,,,2,2,0,3,0.5\n"
              "80m,0,360,346,-12,-13,-11,27,314,5,147,0.046\n"
              "40m,0,360,475,6,5,7,351,111,13,222,0.036\n"
              "30m,0,360,91,-2,-5,-1,26,57,8,44,0.088\n"
              "20m,0,360,347,-4,-5,-3,106,225,16,154,0.035\n"
              "17m,0,360,6,7,4,10,6,0,0,1,1\n"
              "# HA6PX louder by 2 dB (95%: 1 to 3, 1269 pairs from 491 stations heard)\n"
              // 17m's interval lies above 0, but all six pairs are of one station heard.
              "# 17m: AM625VQ gives 6 of the 6 pairs, more than half; without it: no pair\n");
    EXPECT_EQ(result.err, "warning: on 17m, AM625VQ gives 6 of the 6 pairs, more than half: the band's verdict without it follows\n");
}

// Each group's sector rows (and its row without a bearing) share out its pairs.
TEST_F(RealCompareTest, SectorsShareOutEachGroupsPairs) {
    const auto result = Run({"compare", "20170717.csv", "--beacon", "DL9GTB", "HA6PX", "--grid", "JN97", "--sector", "30"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);
    std::map<std::string, long> whole, shared;
    std::size_t sectorRows = 0;
    while (std::getline(lines, line) && line[0] != '#') {
        std::vector<std::string> field;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) field.push_back(cell);
        ASSERT_GE(field.size(), 4u) << line;
        if (field[1] == "0" && field[2] == "360") {
            whole[field[0]] = std::stol(field[3]);
        } else {
            shared[field[0]] += std::stol(field[3]);
            ++sectorRows;
        }
    }
    EXPECT_EQ(whole.at("all"), 1269);
    EXPECT_EQ(whole, shared);
    EXPECT_GT(sectorRows, 12u) << "pairs in many directions";
}

}  // namespace
}  // namespace tarvonel
