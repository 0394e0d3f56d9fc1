#include "refdata/skim_build.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "common/line_list.h"
#include "spotconv/skim_grid_check.h"
#include "recording_reporter.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::ErrorOf;
using test::LinesOf;
using test::ReadFile;
using test::RecordingReporter;
using test::TempDir;
using test::WriteFile;

constexpr const char* kRefGrid = "JN97";
constexpr const char* kBeacon = "QZ7RLM";
const std::string kNodesHeader = "callsign\tband\tgrid\tdxcc\tcont\titu\tcq\tfirst seen\tlast seen\n";

std::vector<std::string> Sorted(std::vector<std::string> lines) {
    LineList table(LineList::Order::Sorted);
    for (std::string& line : lines) table.Add(std::move(line));
    return test::LinesOf(table);
}

// Builds from the given sources (an empty text: no such file) and returns skim.txt.
std::vector<std::string> Built(const std::string& skimmers, const std::string& calls = {},
                               const std::string& vkInfo = {}, RecordingReporter* reporter = nullptr) {
    TempDir dir;
    WriteFile(dir / "skimmers.txt", skimmers);
    if (!calls.empty()) WriteFile(dir / "calls.txt", calls);
    if (!vkInfo.empty()) WriteFile(dir / "basicVKinfo.txt", vkInfo);
    RecordingReporter local;
    BuildSkimFile(dir.path(), kBeacon, kRefGrid, reporter != nullptr ? *reporter : local);
    return LinesOf(dir / "skim.txt");
}

// Expected bearings are whole degrees from JN97 (47N 18E) to the south-west corner of
// each square, worked out with the atan2 form of the initial-course formula.
struct SkimmersCase {
    const char* name;
    std::string skimmers;
    std::vector<std::string> table;
};

class SkimmersRows : public ::testing::TestWithParam<SkimmersCase> {};

TEST_P(SkimmersRows, GiveTheTable) {
    RecordingReporter reporter;
    EXPECT_EQ(Built(GetParam().skimmers, {}, {}, &reporter), Sorted(GetParam().table));
    EXPECT_EQ(reporter.log, (std::vector<std::string>{"Starting skim data", "Done.."}));
    EXPECT_EQ(reporter.Last(Count::VkLines), 0u);
    EXPECT_EQ(reporter.Last(Count::SkimLines), GetParam().table.size());
}

INSTANTIATE_TEST_SUITE_P(
    SkimBuild, SkimmersRows,
    ::testing::Values(
        SkimmersCase{"header_first_and_one_row", kNodesHeader + "DL1AAA\t20m\tJO62qm", {"DL1AAA,JO62,324"}},
        SkimmersCase{"page_text_before_header",
                     "Reverse Beacon Network\r\n\r\nnodes: 350\r\n" + kNodesHeader + "DL1AAA\t20m\tJO62qm\r\n",
                     {"DL1AAA,JO62,324"}},
        // A header that is the last line leaves no rows; the build goes on.
        SkimmersCase{"header_as_last_line", "DL1AAA\t20m\tJO62qm\n" + kNodesHeader, {}},
        SkimmersCase{
            "only_a_line_start_makes_the_header",
            "DL9ZZZ\t20m\tJO40\n my callsign\n callsign\nCallsign\tx\tFN31\n" + kNodesHeader + "DL1AAA\t20m\tJO62qm\n",
            {"DL1AAA,JO62,324"}},
        SkimmersCase{"second_header_is_a_row", kNodesHeader + "callsign\tx\tFN31\n", {"callsign,FN31,302"}},
        SkimmersCase{"rows_without_call_or_grid_left_out",
                     kNodesHeader + "DL1AAA\t20m\t\nDL2BBB\n\t20m\tJO62\n\nDL3CCC\t20m\tJO62qm\n",
                     {"DL3CCC,JO62,324"}},
        SkimmersCase{"short_grid_written_unchanged", kNodesHeader + "DL1AAA\t20m\tJO6\n", {"DL1AAA,JO6,204"}},
        SkimmersCase{"beacon_itself_kept", kNodesHeader + "QZ7RLM\t20m\tPM95\n", {"QZ7RLM,PM95,46"}},
        SkimmersCase{"same_station_twice_once",
                     kNodesHeader + "DL1AAA\t20m\tJO62qm\ndl1aaa\t40m\tJO62xx\n",
                     {"DL1AAA,JO62,324"}},
        SkimmersCase{"same_call_other_grid_twice",
                     kNodesHeader + "DL1AAA\t20m\tJO62qm\nDL1AAA\t40m\tJO63\n",
                     {"DL1AAA,JO62,324", "DL1AAA,JO63,330"}}),
    test::RowName);

TEST(SkimBuild, BearingIsToTheSquareNotTheSubsquare) {
    // From JN97 the square JO62 lies at 324 degrees, its subsquare JO62qm at 333.
    EXPECT_EQ(Built(kNodesHeader + "DL1AAA\t20m\tJO62qm\n"), std::vector<std::string>{"DL1AAA,JO62,324"});
}

// Without a header there is no telling rows from page text: the build stops and the
// earlier table stays.
TEST(SkimBuild, NoHeaderStopsAndKeepsTheEarlierTable) {
    TempDir dir;
    WriteFile(dir / "skimmers.txt", "DL1AAA\t20m\tJO62qm\n my callsign\nCallsign\n");
    WriteFile(dir / "skim.txt", "earlier table\r\n");
    RecordingReporter reporter;
    EXPECT_EQ(ErrorOf([&] { BuildSkimFile(dir.path(), kBeacon, kRefGrid, reporter); }),
              "No header line beginning with \"callsign\" in " + (dir / "skimmers.txt").string());
    EXPECT_EQ(ReadFile(dir / "skim.txt"), "earlier table\r\n");
    EXPECT_EQ(reporter.log, std::vector<std::string>{"Starting skim data"});
    EXPECT_EQ(reporter.counts.count(Count::SkimLines), 0u);
}

struct PastedCase {
    const char* name;
    std::string skimmers;
};

class SkimPastedWithoutTabs : public ::testing::TestWithParam<PastedCase> {};

// A nodes page pasted with spaces or commas for its TABs gives rows but no station:
// the build says why and the earlier table stays.
TEST_P(SkimPastedWithoutTabs, StopsAndKeepsTheEarlierTable) {
    TempDir dir;
    WriteFile(dir / "skimmers.txt", GetParam().skimmers);
    WriteFile(dir / "skim.txt", "earlier table\r\n");
    RecordingReporter reporter;
    EXPECT_EQ(ErrorOf([&] { BuildSkimFile(dir.path(), kBeacon, kRefGrid, reporter); }),
              (dir / "skimmers.txt").string() + ": no tab-separated rows after the header: copy the nodes page again");
    EXPECT_EQ(ReadFile(dir / "skim.txt"), "earlier table\r\n");
    EXPECT_EQ(reporter.log, std::vector<std::string>{"Starting skim data"});
}

INSTANTIATE_TEST_SUITE_P(
    SkimBuild, SkimPastedWithoutTabs,
    ::testing::Values(
        PastedCase{"spaces", "callsign band grid\nDL1AAA   20m   JO62qm\nDL2BBB   40m   JO63\n"},
        PastedCase{"commas", "callsign,band,grid\r\nDL1AAA,20m,JO62qm\r\n"},
        PastedCase{"tabbed_header_untabbed_rows", kNodesHeader + "DL1AAA 20m JO62qm\n\n"},
        PastedCase{"one_row_after_blank_lines", kNodesHeader + "\n\nDL1AAA 20m JO62qm"}),
    test::RowName);

TEST(SkimBuild, HeaderFollowedByBlankLinesOnlyGivesNoRows) {
    EXPECT_EQ(Built(kNodesHeader + "\r\n  \r\n", "W1AW,FN31\n"), std::vector<std::string>{"W1AW,FN31,302"});
}

TEST(SkimBuild, ByteOrderMarkBeforeTheHeaderIsReadLikeNoMark) {
    EXPECT_EQ(Built("\xEF\xBB\xBF" + kNodesHeader + "DL1AAA\t20m\tJO62qm\n"),
              std::vector<std::string>{"DL1AAA,JO62,324"});
}

TEST(SkimBuild, CallsRowsFollowTheirOwnRules) {
    const std::string calls =
        "W1AW,FN31pr,extra\r\n"
        "\r\n"
        "   \r\n"        // a call of spaces but no grid
        ",FN31\r\n"      // no call
        "K1NG\r\n"       // no grid
        "K2XX,FN2\rX\n"  // a lone CR is dropped: the grid reads FN2X
        "N1ABC,FN42\n";
    EXPECT_EQ(Built(kNodesHeader, calls),
              Sorted({"W1AW,FN31,302", "K2XX,FN2X,346", "N1ABC,FN42,302"}));
}

// calls.txt with CR line ends (old Mac text) would be read as one line, its rows
// lost but the first: the build stops, naming the file, and keeps the earlier table.
TEST(SkimBuild, CallsWithLoneCrLineEndsStopTheBuild) {
    TempDir dir;
    WriteFile(dir / "skimmers.txt", kNodesHeader + "DL1AAA\t20m\tJO62qm\n");
    WriteFile(dir / "calls.txt", "W1AW,FN31\rK2XX,FN20\rN1ABC,FN42\r");
    WriteFile(dir / "skim.txt", "earlier table\r\n");
    RecordingReporter reporter;
    EXPECT_EQ(ErrorOf([&] { BuildSkimFile(dir.path(), kBeacon, kRefGrid, reporter); }),
              (dir / "calls.txt").string() +
                  " ends its lines with a lone CR (old Mac text), which is read as no line end: save it with LF or "
                  "CR LF line ends");
    EXPECT_EQ(ReadFile(dir / "skim.txt"), "earlier table\r\n");
}

TEST(SkimBuild, VkRowsTakeTheirCoordinatesAsTheyStand) {
    RecordingReporter reporter;
    const std::string vk =
        "VK2ABC,-33.87,151.21,QF56od\n"
        "vk2abc,-33.87,151.21,QF56OD\n"  // the same line ignoring case: counted and used once
        "VK3XYZ,-37.81,144.96,\n"        // an empty grid is no reason to leave a station out
        ",-31.95,115.86,OF78\n";         // no call
    const std::vector<std::string> table = Built(kNodesHeader, {}, vk, &reporter);
    EXPECT_EQ(table,
              Sorted({"VK2ABC,QF56od,87", "VK3XYZ,,96"}));
    EXPECT_EQ(reporter.Last(Count::VkLines), 3u);
}

// The beacon call is compared exactly: another letter case or a trailing space makes
// another call.
TEST(SkimBuild, BeaconLeftOutOfCallsAndVkOnly) {
    const std::vector<std::string> table =
        Built(kNodesHeader + "QZ7RLM\t20m\tPM95\n", "QZ7RLM,PM96\nqz7rlm,PM97\nQZ7RLM ,PM98\n",
              "QZ7RLM,35.0,139.0,PM95\nQZ7RLMX,36.0,140.0,PM96\n");
    EXPECT_EQ(table, Sorted({"QZ7RLM,PM95,46", "qz7rlm,PM97,45", "QZ7RLM ,PM98,44",
                             "QZ7RLMX,PM96,44"}));
}

// Rows are added nodes list first, then calls.txt, then basicVKinfo.txt; of two
// lines equal ignoring case the first added stays.
TEST(SkimBuild, FirstSourceWinsADuplicate) {
    const std::vector<std::string> table = Built(kNodesHeader + "DL1AAA\t20m\tJO62qm\n", "dl1aaa,JO62\nDL1AAA,JO63\n");
    EXPECT_EQ(table, Sorted({"DL1AAA,JO62,324", "DL1AAA,JO63,330"}));
}

TEST(SkimBuild, HeaderAsLastLineStillTakesTheOtherSources) {
    EXPECT_EQ(Built("DL1AAA\t20m\tJO62qm\n" + kNodesHeader, "W1AW,FN31\n"),
              std::vector<std::string>{"W1AW,FN31,302"});
}

struct VkFaultCase {
    const char* name;
    std::string vkInfo;
    const char* message;
    int lineNumber;  // in the file, counted from 1
};

class SkimVkFault : public ::testing::TestWithParam<VkFaultCase> {};

TEST_P(SkimVkFault, StopsTheBuildAndKeepsTheEarlierTable) {
    TempDir dir;
    WriteFile(dir / "skimmers.txt", kNodesHeader + "DL1AAA\t20m\tJO62qm\n");
    WriteFile(dir / "basicVKinfo.txt", GetParam().vkInfo);
    WriteFile(dir / "skim.txt", "earlier table\r\n");
    RecordingReporter reporter;
    EXPECT_EQ(ErrorOf([&] { BuildSkimFile(dir.path(), kBeacon, kRefGrid, reporter); }),
              std::string(GetParam().message) + " in line " + std::to_string(GetParam().lineNumber) + " of " +
                  (dir / "basicVKinfo.txt").string());
    EXPECT_EQ(ReadFile(dir / "skim.txt"), "earlier table\r\n");
    EXPECT_EQ(reporter.log, std::vector<std::string>{"Starting skim data"});
}

INSTANTIATE_TEST_SUITE_P(
    SkimBuild, SkimVkFault,
    ::testing::Values(
        VkFaultCase{"empty_line", "VK2ABC,-33.87,151.21,QF56\n\n", "'' is not a valid floating point value", 2},
        VkFaultCase{"header_line", "call,lat,lon,grid\nVK2ABC,-33.87,151.21,QF56\n",
                    "'lat' is not a valid floating point value", 1},
        VkFaultCase{"blank_longitude", "VK2ABC,-33.87,,QF56\n", "'' is not a valid floating point value", 1},
        VkFaultCase{"letter_in_latitude", "VK2ABC,33.87S,151.21,QF56\n",
                    "'33.87S' is not a valid floating point value", 1},
        // The build works through the lines sorted; the message counts them as the file has them.
        VkFaultCase{"line_number_in_file_order", "VK3XYZ,-37.81,144.96,\r\nVK2ABC,x,151.21,QF56\r\n",
                    "'x' is not a valid floating point value", 2},
        // Computed before the call is looked at, so a row that would not be written still stops it.
        VkFaultCase{"no_call_and_no_latitude", ",,151.21,QF56\n", "'' is not a valid floating point value", 1},
        // A point off the globe would still give a bearing, and a wrong one.
        VkFaultCase{"latitude_999", "VK2ABC,-33.87,151.21,QF56\nVK3XYZ,999,145,QF22\n",
                    "Latitude 999 is outside -90..90", 2},
        VkFaultCase{"longitude_1e308", "VK2ABC, -33.87 , 1e308 ,QF56\n", "Longitude 1e308 is outside -180..180", 1},
        VkFaultCase{"latitude_just_past_the_south_pole", "VK0S,-90.0001,0,QF56\n",
                    "Latitude -90.0001 is outside -90..90", 1}),
    test::RowName);

TEST(SkimBuildRealData, NodesPageCopyWithHeaderOnItsSecondLine) {
    TARVONEL_REQUIRE_REAL_DATA(nodes, "rbn-nodes-with-header.txt");
    TempDir dir;
    std::filesystem::copy_file(nodes, dir / "skimmers.txt");
    RecordingReporter reporter;
    BuildSkimFile(dir.path(), kBeacon, kRefGrid, reporter);
    const std::vector<std::string> table = LinesOf(dir / "skim.txt");
    EXPECT_EQ(table.size(), 350u);
    EXPECT_EQ(reporter.Last(Count::SkimLines), 350u);
    // Bearings from JN97 checked against an independent great-circle formula.
    for (const char* line : {"LZ7AA,KN12,149", "TI7W,EK70,287", "GE0FRE,IO82,297", "W3LPL,FM19,302", "ZL3X,RE66,90"}) {
        EXPECT_NE(std::find(table.begin(), table.end(), line), table.end()) << line;
    }
}

TEST(SkimBuildRealData, NodesPageCopyWithoutHeader) {
    TARVONEL_REQUIRE_REAL_DATA(nodes, "rbn-nodes-no-header.txt");
    TempDir dir;
    std::filesystem::copy_file(nodes, dir / "skimmers.txt");
    RecordingReporter reporter;
    EXPECT_EQ(ErrorOf([&] { BuildSkimFile(dir.path(), kBeacon, kRefGrid, reporter); }),
              "No header line beginning with \"callsign\" in " + (dir / "skimmers.txt").string());
    EXPECT_FALSE(std::filesystem::exists(dir / "skim.txt"));
}

// The grid check of the conversion reads back what the builder wrote, over the
// RBN's whole skimmer list.
TEST(SkimBuildRealData, ItsTableFitsTheGridItWasBuiltForAndNoOther) {
    TARVONEL_REQUIRE_REAL_DATA(nodes, "rbn-nodes-with-header.txt");
    TempDir dir;
    std::filesystem::copy_file(nodes, dir / "skimmers.txt");
    RecordingReporter reporter;
    for (const char* builtFor : {"JN97", "FN42", "QF55HJ"}) {
        SCOPED_TRACE(builtFor);
        BuildSkimFile(dir.path(), "QZ7RLM", builtFor, reporter);
        LineList table(LineList::Order::Sorted);
        table.LoadFromFile(dir / "skim.txt");
        ASSERT_EQ(table.Count(), 350u);
        EXPECT_EQ(SkimGridWarning(table, builtFor), "");
        for (const char* other : {"JN97", "FN42", "QF55HJ"}) {
            if (std::string_view(other) == builtFor) continue;
            EXPECT_EQ(SkimGridWarning(table, other), "skim.txt was built from another grid than " + std::string(other) +
                          "; rebuild it with \"Process skimmer data\" (or tarvonel-cli skim --grid " + other +
                          ") for bearings from " + other);
        }
    }
}

}  // namespace
}  // namespace tarvonel
