/*
 * Runs the program's rose and map commands on a small spot file and compares exit code, standard
 * output and standard error with values that can be worked out by hand. The fixture gives every
 * test a fresh folder with the same station positions and four spots, and the program runs inside
 * it, so file names in the arguments are relative. Pictures are checked by format, size or whether
 * two of them differ, not by what they show. Failing commands must print no table and leave an
 * existing picture as it was. The last test runs a copy of the executable in a folder of its own.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "run_program.h"
#include "test_support.h"
#include "zip_maker.h"

namespace tarvonel {
namespace {

using test::ReadFile;
using test::RunProgram;
using test::WriteFile;

// Width and height of a PNG, from its IHDR chunk.
std::pair<int, int> PngSize(const std::string& png) {
    // PNG stores integers with the high byte first: 00 00 01 90 gives 256 + 144 = 400. The casts
    // to unsigned char keep a byte such as 0x90 from being sign-extended where char is signed.
    auto at = [&](std::size_t i) {
        return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16) |
               (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
    };
    // The 8-byte signature and the chunk's length and type, 4 bytes each, come first, so width is
    // at 16 and height at 20. The string must hold at least 24 bytes.
    return {static_cast<int>(at(16)), static_cast<int>(at(20))};
}

// googletest builds a new fixture object for each test, so the files one test writes are not seen
// by the next.
class CliPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives a position and a bearing for two of the three stations spotted below. ZZ9ZZ is
        // left out on purpose: it feeds the rows for stations without a position.
        WriteFile(dir / "skim.txt", "AA1AA,JJ10AA,010\r\nBB1BB,JN00AA,359\r\n");
        // One spot on 20m and three on 40m, with 20m first in the file, so a table that starts
        // with 40m shows sorting and not file order.
        WriteFile(dir / "day.csv",
                  "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\n"
                  "QZ7RLM,QZ,OC,14025.0,20m,AA1AA,AA,EU,CW,12,2017-07-17 00:00:01,22,CQ\n"
                  "QZ7RLM,QZ,OC,7025.0,40m,AA1AA,AA,EU,CW,17,2017-07-17 01:00:00,22,CQ\n"
                  "QZ7RLM,QZ,OC,7025.0,40m,BB1BB,BB,EU,CW,-2,2017-07-17 02:00:00,22,CQ\n"
                  "QZ7RLM,QZ,OC,7025.0,40m,ZZ9ZZ,ZZ,EU,CW,3,2017-07-17 03:00:00,22,CQ\n");
    }
    test::ProgramResult Run(std::vector<std::string> args) { return RunProgram(TARVONEL_CLI, std::move(args), dir.path()); }
    test::TempDir dir;
};

TEST_F(CliPictureTest, RosePrintsTheTableAndDrawsBothImages) {
    // With 30-degree sectors, bearing 010 falls in 0 to 30 and 359 in 330 to 360.
    const auto result = Run({"rose", "day.csv", "--beacon", "QZ7RLM", "--grid", "JJ00", "--by-band", "--sector", "30",
                             "--png", "rose.png", "--svg", "rose.svg", "--size", "400"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "band,from,to,spots,partners,median_db,max_db\n"
              "40m,0,30,1,1,17,17\n"   // bands in frequency order
              "40m,330,360,1,1,-2,-2\n"
              "40m,none,,1,1,3,3\n"
              "20m,0,30,1,1,12,12\n");
    EXPECT_EQ(result.err, "");
    const std::string png = ReadFile(dir / "rose.png");
    // Guards PngSize, which reads up to byte 23.
    ASSERT_GT(png.size(), 24u);
    // The signature's first byte is not a letter, so the comparison starts at the second.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(PngSize(png), std::make_pair(400, 270)) << "two roses side by side, the longer side --size";
    EXPECT_NE(ReadFile(dir / "rose.svg").find("<svg"), std::string::npos);
}

#if TARVONEL_ZIP  // the zips are made with libzip
TEST_F(CliPictureTest, ADailyZipCountsLikeTheCsvItHolds) {
    test::MakeZip(dir / "20170717.zip", {{"20170717.csv", ReadFile(dir / "day.csv")}});
    // Without --by-band the bands merge into "all": AA1AA's 12 and 17 dB become two spots of one
    // partner, with median 14.5 and maximum 17.
    const auto result = Run({"rose", "20170717.zip", "--beacon", "QZ7RLM", "--grid", "JJ00", "--sector", "30"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              "band,from,to,spots,partners,median_db,max_db\n"
              "all,0,30,2,1,14.5,17\n"
              "all,330,360,1,1,-2,-2\n"
              "all,none,,1,1,3,3\n");
    // The first input is readable and the second does not exist; the empty output shows that no
    // partial table is printed for the first.
    const auto broken = Run({"map", "day.csv", "nothing.zip", "--beacon", "QZ7RLM"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.out, "");
}
#endif

TEST_F(CliPictureTest, MapPrintsPartnersAndDrawsAtTheAskedSize) {
    // The bearings expected below are those of skim.txt, not computed ones: due east from JJ00 to
    // JJ10 would be 090, yet the table says 010. The distances do follow from the grid squares.
    const auto result =
        Run({"map", "day.csv", "--beacon", "QZ7RLM", "--grid", "JJ00", "--png", "map.png", "--size", "300"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // JJ10 is (0, 2): 2 degrees of arc, 222.4 km; JN00 (40, 0): 4447.8 km.
    EXPECT_EQ(result.out,
              "call,lat,lon,bearing,distance_km,spots,best_db,source\n"
              "AA1AA,0,2,010,222.4,2,17,skim\n"
              "BB1BB,40,0,359,4447.8,1,-2,skim\n"
              "1 without position,,,,,1,3,none\n");
    EXPECT_EQ(PngSize(ReadFile(dir / "map.png")), std::make_pair(300, 300));
}

// One failing command line. The args leave out the options that the test appends to every case,
// and error may hold "{dir}/" for the temporary folder, whose path is known only at run time.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    const char* error;
    int exitCode = 1;  // 2: a wrong command line, said before anything is read
};

// Follows the message only when the exit code is 2, so the cases need not repeat it.
constexpr const char* kHelpLine = "\nRun with --help for more information.";

// Takes only the parameter interface, because CliPictureTest already derives from testing::Test
// and TestWithParam would bring in that base a second time.
class CliPictureFailureTest : public CliPictureTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CliPictureFailureTest, OneLineAndNothingWritten) {
    const FailureCase& c = GetParam();
    // A known content in the target file reveals a run that truncates or replaces it before
    // failing.
    WriteFile(dir / "old.png", "old");
    std::vector<std::string> args = c.args;
    // Several cases fail only because of these options: "--svg old.png" and the input "old.png"
    // clash with this --png, and --heard clashes with this --beacon.
    args.insert(args.end(), {"--beacon", "QZ7RLM", "--png", "old.png"});
    const auto result = Run(args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, "");
    std::string error = c.error;
    if (c.exitCode == 2) error += kHelpLine;
    // The folder as the program names it, with the system's own separator after it.
    const std::string here = "{dir}/";
    if (const auto at = error.find(here); at != std::string::npos) {
        // Appending an empty path adds the trailing separator, so the text that replaces "{dir}/"
        // ends in a separator too.
        error.replace(at, here.size(), (dir.path() / "").string());
    }
    EXPECT_EQ(result.err, error + "\n");
    EXPECT_EQ(ReadFile(dir / "old.png"), "old") << "the old image stays whole";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliPictureFailureTest,
    ::testing::Values(
        FailureCase{"sector_not_dividing_360", {"rose", "day.csv", "--sector", "7"},
                    "Sector size must divide 360 (got 7)", 2},
        FailureCase{"sector_not_a_number", {"rose", "day.csv", "--sector", "abc"},
                    "Sector size must divide 360 (got abc)", 2},
        FailureCase{"map_sector_not_dividing_360", {"map", "day.csv", "--sector", "7"},
                    "Sector size must divide 360 (got 7)", 2},
        FailureCase{"missing_spot_file", {"rose", "none.csv"},
                    "Cannot open file \"{dir}/none.csv\". No such file or directory."},
        FailureCase{"second_file_missing", {"map", "day.csv", "none.csv"},
                    "Cannot open file \"{dir}/none.csv\". No such file or directory."},
        // A wrong radius is a wrong command line, refused before the inputs are read.
        FailureCase{"radius_zero", {"map", "none.csv", "--radius", "0"},
                    "The map radius must be above 0 and at most 20015 km (got \"0\")", 2},
        FailureCase{"radius_nan", {"map", "none.csv", "--radius", "nan"},
                    "The map radius must be above 0 and at most 20015 km (got \"nan\")", 2},
        FailureCase{"radius_beyond_the_antipode", {"map", "none.csv", "--radius", "40000"},
                    "The map radius must be above 0 and at most 20015 km (got \"40000\")", 2},
        FailureCase{"radius_empty", {"map", "none.csv", "--radius", ""},
                    "The map radius must be above 0 and at most 20015 km (got \"\")", 2},
        FailureCase{"size_too_small", {"map", "day.csv", "--size", "10"},
                    "The picture size must be 200 to 8000 pixels (got 10)", 2},
        FailureCase{"empty_svg_name", {"rose", "day.csv", "--svg", ""}, "--svg: an empty value is no value; leave the option out for its default", 2},
        FailureCase{"png_and_svg_one_file", {"rose", "day.csv", "--svg", "old.png"},
                    "--png and --svg name the same file, \"old.png\": the second would replace the first", 2},
        FailureCase{"picture_onto_the_input", {"rose", "old.png"},
                    "\"old.png\" is the input itself: it would be overwritten while it is read; rename the "
                    "input or write somewhere else."},
        FailureCase{"both_sides", {"rose", "day.csv", "--heard", "K1AB"}, "--beacon excludes --heard", 2}),
    test::RowName);

TEST_F(CliPictureTest, MapSectorEdgesChangeThePictureNotTheTable) {
    const std::vector<std::string> map{"map", "day.csv", "--beacon", "QZ7RLM", "--grid", "JJ00", "--size", "300"};
    // Copies the common arguments for each run, so two runs differ only in what is passed here.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = map;
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    };
    const auto plain = with({"--png", "plain.png"});
    // Separate file names keep both pictures for the comparison below.
    const auto edged = with({"--png", "edged.png", "--sector", "90"});
    ASSERT_EQ(edged.exitCode, 0) << edged.err;
    EXPECT_EQ(edged.out, plain.out);
    EXPECT_NE(ReadFile(dir / "edged.png"), ReadFile(dir / "plain.png"));
}

TEST_F(CliPictureTest, RoseSameScaleChangesThePictureNotTheTable) {
    // 40m's sector holds three spots, 20m's one: on one scale 20m's bar is a third as long.
    WriteFile(dir / "busy.csv",
              "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\n"
              "QZ7RLM,QZ,OC,14025.0,20m,AA1AA,AA,EU,CW,12,2017-07-17 00:00:01,22,CQ\n"
              "QZ7RLM,QZ,OC,7025.0,40m,AA1AA,AA,EU,CW,17,2017-07-17 01:00:00,22,CQ\n"
              "QZ7RLM,QZ,OC,7025.0,40m,AA1AA,AA,EU,CW,18,2017-07-17 01:10:00,22,CQ\n"
              "QZ7RLM,QZ,OC,7025.0,40m,AA1AA,AA,EU,CW,19,2017-07-17 01:20:00,22,CQ\n");
    // All the spots are of AA1AA, so each band has its bar in the same sector and only the lengths
    // can differ.
    const std::vector<std::string> rose{"rose", "busy.csv", "--beacon", "QZ7RLM", "--grid", "JJ00", "--by-band"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = rose;
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    };
    const auto own = with({"--png", "own.png"});
    const auto same = with({"--png", "same.png", "--same-scale"});
    ASSERT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, own.out);
    EXPECT_NE(ReadFile(dir / "same.png"), ReadFile(dir / "own.png"));
}

TEST_F(CliPictureTest, UnwritableImageLeavesNoTable) {
    // The folder does not exist, so creating the picture fails; the empty output means the table
    // is held back until the picture has been written.
    const auto result = Run({"rose", "day.csv", "--beacon", "QZ7RLM", "--png", "no/such/folder/rose.png"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Cannot create file"), std::string::npos) << result.err;
}

// The drawing and the downloads live in modules beside the program, loaded only
// when needed: a program standing without them still converts and prints tables,
// and a picture or a download fails with one line that names the missing module.
TEST_F(CliPictureTest, WithoutItsModulesTheProgramStillConvertsAndSaysWhatIsMissing) {
    std::filesystem::create_directory(dir / "bin");
    // Keeping the file name preserves any extension the platform needs to run it.
    const std::filesystem::path alone = dir / "bin" / std::filesystem::path(TARVONEL_CLI).filename();
    std::filesystem::copy_file(TARVONEL_CLI, alone);
    // Only the executable moves to bin; the working folder stays the fixture's, so day.csv and
    // skim.txt are still found.
    auto runAlone = [&](std::vector<std::string> args) { return RunProgram(alone, std::move(args), dir.path()); };

    EXPECT_EQ(runAlone({"convert", "day.csv", "--beacon", "QZ7RLM", "--grid", "JJ00"}).exitCode, 0);
    // The same map without --png succeeds, which ties the failure below to drawing alone.
    EXPECT_EQ(runAlone({"map", "day.csv", "--beacon", "QZ7RLM", "--grid", "JJ00"}).exitCode, 0);

    const auto picture = runAlone({"map", "day.csv", "--beacon", "QZ7RLM", "--grid", "JJ00", "--png", "map.png"});
    EXPECT_EQ(picture.exitCode, 1);
    EXPECT_EQ(picture.out, "");
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // detail after the colon open.
    EXPECT_EQ(picture.err.rfind("The tarvonel-drawing module is missing or damaged: ", 0), 0u) << picture.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "map.png"));
#if TARVONEL_HTTPS
    // The address is the local machine, and the expected message shows that the run fails on
    // loading the module, not on connecting.
    const auto download = runAlone({"fetch", "day", "20170717", "--data", ".", "--url", "https://127.0.0.1:9/{date}.zip"});
    EXPECT_EQ(download.exitCode, 1);
    EXPECT_EQ(download.err.rfind("Download failed: The tarvonel-https module is missing or damaged: ", 0), 0u)
        << download.err;
#endif
}

}  // namespace
}  // namespace tarvonel
