/*
 * Runs ProcessSpotFile on small files in a temporary folder and compares the converted file, the
 * checkpoint and the reported log, counts and progress with hand-worked values. The fixture builds
 * a data folder with a one-row skim table and a work folder for temp.txt; a test then writes its
 * spot file, calls Run for the settings and passes them on with the shared skim list and reporter.
 * Kept lines get their date rewritten and a bearing appended, and end in CR LF. The failure cases
 * check how far a run got before it stopped.
 */
#include "spotconv/process_spot_file.h"

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "recording_reporter.h"
#include "test_support.h"

namespace tarvonel {
namespace {

using test::ReadFile;
using test::RecordingReporter;
using test::TempDir;
using test::WriteFile;

// Builds a 13-field spot line whose field 11 holds the time, with `minute` counted from midnight:
// 99 gives 01:39:09. The default partner is the call in the fixture's skim row, so such a line
// gets a bearing without the country list. The progress figures below depend on this line's exact
// length, so changing a fixed field shifts them.
std::string Spot(const std::string& call, int minute, const std::string& partner = "QZ1ABC",
                 const std::string& prefix = "QZ") {
    // Five characters and the closing null fit as long as the hour stays at two digits.
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", minute / 60, minute % 60);
    return call + ",QZ,OC,14025,20m," + partner + "," + prefix + ",EU,CQ,12,2021-01-15 " + time + ":09,22,CW\n";
}

class ProcessSpotFileTest : public ::testing::Test {
protected:
    // Fills in the settings shared by the tests, so that a test changes only what it is about. The
    // output file is not set here: ProcessSpotFile derives it from the spot file's name and the
    // call and returns its path.
    SpotRun Run(const std::string& spotName, const std::string& beacon = "QZ7RLM") {
        SpotRun run;
        // Joining an empty name to the folder would give the folder's own path, not an empty one,
        // and an empty path is what stands for "no file chosen".
        run.spotFile = spotName.empty() ? std::filesystem::path() : dir.path() / spotName;
        run.beaconCall = beacon;
        run.refGrid = "QF55HJ";
        run.dataFolder = dir.path() / "data";
        run.tempFile = dir.path() / "work" / "temp.txt";
        return run;
    }
    void SetUp() override {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "work");
        // Field 3 of this row is the source of the 050 at the end of the converted lines. No
        // ctybasic.txt is written, so the country list is empty unless a test adds one.
        WriteFile(dir / "data" / "skim.txt", "QZ1ABC,AA00,050\r\n");
    }

    TempDir dir;
    // Starts empty and is filled by ProcessSpotFile from the data folder; the caller owns it, so
    // its rows can be looked at after the run.
    LineList skim{LineList::Order::Sorted};
    RecordingReporter report;
};

TEST_F(ProcessSpotFileTest, ConvertsTheWorkedExample) {
    WriteFile(dir / "spots.csv", test::kSpotHeaderLf + "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\n" +
                                     "K1AB,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\n");
    const auto output = ProcessSpotFile(Run("spots.csv"), skim, report);
    EXPECT_EQ(output, dir.path() / "spots QZ7RLM.csv");
    EXPECT_EQ(ReadFile(output), "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021 07:08:09,h,050\r\n");
    EXPECT_EQ(report.log, (std::vector<std::string>{"File : " + (dir.path() / "spots.csv").string(), "Done.."}));
    EXPECT_EQ(report.Last(Count::SkimLines), 1u);
    // The header counts as a line read: one header and two spots make 3.
    EXPECT_EQ(report.Last(Count::SpotLines), 3u);
    EXPECT_EQ(report.Last(Count::CountryLines), 0u);
    EXPECT_EQ(report.Last(Count::Matches), 1u);
    EXPECT_EQ(report.progress, (std::vector<int>{0, 100}));
    EXPECT_EQ(skim.Count(), 1u) << "the skim table stays loaded after the run";
    EXPECT_FALSE(std::filesystem::exists(dir / "work" / "temp.txt")) << "no checkpoint below ten lines";
}

TEST_F(ProcessSpotFileTest, KeepsOnlyLinesWhoseFirstFieldIsTheCallExactly) {
    // The near misses differ by case, a trailing space or an extra letter. The last spot repeats
    // the first, and both copies must come out, because duplicates are not removed. The line with
    // the call alone has no partner to look up, so it is kept without a bearing and without an
    // added comma.
    WriteFile(dir / "spots.csv", test::kSpotHeaderLf + Spot("QZ7RLM", 1) + Spot("qz7rlm", 2) + Spot("QZ7RLM ", 3) +
                                     Spot("QZ7RLMX", 4) + "QZ7RLM\n" + Spot("QZ7RLM", 1));
    const auto output = ProcessSpotFile(Run("spots.csv"), skim, report);
    EXPECT_EQ(ReadFile(output), "QZ7RLM,QZ,OC,14025,20m,QZ1ABC,QZ,EU,CQ,12,15/01/2021 00:01:09,22,CW,050\r\n"
                                "QZ7RLM\r\n"
                                "QZ7RLM,QZ,OC,14025,20m,QZ1ABC,QZ,EU,CQ,12,15/01/2021 00:01:09,22,CW,050\r\n");
}

TEST_F(ProcessSpotFileTest, EmptyCallKeepsLinesWithAnEmptyFirstField) {
    WriteFile(dir / "spots.csv", test::kSpotHeaderLf + Spot("", 1) + Spot("K1AB", 2));
    const auto output = ProcessSpotFile(Run("spots.csv", ""), skim, report);
    // The name is made of the stem, a space, the call and the extension, so an empty call leaves
    // the space standing.
    EXPECT_EQ(output.filename(), "spots .csv");
    EXPECT_EQ(ReadFile(output), ",QZ,OC,14025,20m,QZ1ABC,QZ,EU,CQ,12,15/01/2021 00:01:09,22,CW,050\r\n");
}

TEST_F(ProcessSpotFileTest, CheckpointsEveryTenKeptLines) {
    std::string spots = test::kSpotHeaderLf;
    for (int i = 0; i < 25; ++i) spots += Spot("QZ7RLM", i) + Spot("K1AB", i);
    WriteFile(dir / "spots.csv", spots);
    const auto output = ProcessSpotFile(Run("spots.csv"), skim, report);

    // Matches is reported at each checkpoint and once more at the end, which is where 25 comes
    // from. In the progress below, 2693 of 3429 bytes is 78.5 %, so the share is cut down to a
    // whole number and not rounded.
    EXPECT_EQ(report.counts[Count::Matches], (std::vector<std::size_t>{10, 20, 25}));
    // Progress is the share of the bytes read: a 79-byte header, then 68- and 66-byte
    // lines, 3429 bytes in all. The 10th kept line ends at 79 + 9 * 134 + 68 = 1353
    // bytes: 39 %; the 20th at 2693 bytes: 78 %.
    EXPECT_EQ(report.progress, (std::vector<int>{0, 39, 78, 100}));
    const std::string out = ReadFile(output);
    std::size_t twenty = 0;
    // Each round moves `twenty` just past the next line end, so after 20 rounds it is the length
    // of the first 20 lines. The last five lines are in the output only, as no tenth line follows
    // them.
    for (int i = 0; i < 20; ++i) twenty = out.find("\r\n", twenty) + 2;
    EXPECT_EQ(ReadFile(dir / "work" / "temp.txt"), out.substr(0, twenty))
        << "temp.txt holds exactly the first 20 converted lines";
}

TEST_F(ProcessSpotFileTest, FewerThanTenKeptLinesLeaveAnOldCheckpointAlone) {
    // The old text must survive because the checkpoint is first written at the tenth kept line.
    // Any earlier check that the file can be created, as the unwritable folder test below expects,
    // must therefore not empty it.
    WriteFile(dir / "work" / "temp.txt", "older run\r\n");
    WriteFile(dir / "spots.csv", test::kSpotHeaderLf + Spot("QZ7RLM", 1));
    ProcessSpotFile(Run("spots.csv"), skim, report);
    EXPECT_EQ(ReadFile(dir / "work" / "temp.txt"), "older run\r\n");
}

TEST_F(ProcessSpotFileTest, NoFileChosenOnlyReloadsTheSkimTable) {
    EXPECT_EQ(ProcessSpotFile(Run(""), skim, report), std::filesystem::path());
    EXPECT_EQ(report.log, (std::vector<std::string>{"Done.."}));
    // SkimLines is the one count reported: neither spot lines nor country lines are touched
    // without a spot file.
    EXPECT_EQ(report.counts.size(), 1u);
    EXPECT_EQ(report.Last(Count::SkimLines), 1u);
    EXPECT_TRUE(report.progress.empty());
}

TEST_F(ProcessSpotFileTest, HeaderOnlyOrEmptyFileConvertsToAnEmptyOutput) {
    for (const std::string& content : {test::kSpotHeaderLf, std::string()}) {
        WriteFile(dir / "short.csv", content);
        // A fresh reporter for each round keeps the first file's counts and log from satisfying
        // the checks on the second.
        RecordingReporter r;
        const auto output = ProcessSpotFile(Run("short.csv"), skim, r);
        EXPECT_EQ(ReadFile(output), "");
        EXPECT_TRUE(std::filesystem::exists(output));
        EXPECT_EQ(r.Last(Count::Matches), 0u);
        // An empty file has no bytes to take a share of, yet the run must still end at 100.
        EXPECT_EQ(r.progress.back(), 100);
        EXPECT_EQ(r.log.back(), "Done..");
    }
}

TEST_F(ProcessSpotFileTest, MissingInputStopsAfterTheFileLine) {
    EXPECT_EQ(test::ErrorOf([&] { ProcessSpotFile(Run("missing.csv"), skim, report); }),
              "Cannot open file \"" + (dir.path() / "missing.csv").string() + "\". No such file or directory");
    // The one entry is the "File : " line; "Done.." is not logged after a failure.
    EXPECT_EQ(report.log.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing QZ7RLM.csv"));
}

TEST_F(ProcessSpotFileTest, BadCountryLineStopsTheRunKeepingTheLastCheckpoint) {
    // The position in braces is not a number, but that shows only when a spot needs this country.
    // The first twelve spots find their bearing in the skim table; the thirteenth, with partner
    // ZZ1AA and prefix ZZ, matches no skim row, falls through to this line and fails.
    WriteFile(dir / "data" / "ctybasic.txt", "ZZ,Nowhere,EU {bad^1}\r\n");
    std::string spots = test::kSpotHeaderLf;
    for (int i = 0; i < 12; ++i) spots += Spot("QZ7RLM", i);
    spots += Spot("QZ7RLM", 99, "ZZ1AA", "ZZ");
    WriteFile(dir / "spots.csv", spots);
    EXPECT_EQ(test::ErrorOf([&] { ProcessSpotFile(Run("spots.csv"), skim, report); }),
              "'bad' is not a valid floating point value");
    EXPECT_EQ(report.Last(Count::CountryLines), 1u);
    EXPECT_EQ(report.Last(Count::Matches), 10u);
    EXPECT_FALSE(std::filesystem::exists(dir / "spots QZ7RLM.csv")) << "no output after a failure";
    const std::string checkpoint = ReadFile(dir / "work" / "temp.txt");
    EXPECT_EQ(std::count(checkpoint.begin(), checkpoint.end(), '\n'), 10);
}

TEST_F(ProcessSpotFileTest, UnwritableCheckpointFolderIsCannotCreate) {
    std::string spots = test::kSpotHeaderLf;
    // Ten kept lines are just enough for a checkpoint to be due.
    for (int i = 0; i < 10; ++i) spots += Spot("QZ7RLM", i);
    WriteFile(dir / "spots.csv", spots);
    SpotRun run = Run("spots.csv");
    run.tempFile = dir.path() / "no-such-folder" / "temp.txt";
    EXPECT_EQ(test::ErrorOf([&] { ProcessSpotFile(run, skim, report); }),
              "Cannot create file \"" + run.tempFile.string() + "\". No such file or directory");
    EXPECT_FALSE(report.counts.contains(Count::SpotLines)) << "it fails before the first line is read";
}

TEST_F(ProcessSpotFileTest, FirstLineIsKeptOnlyWhenItIsTheBeaconsSpot) {
    // Files from before mid-2010 have no header: their first line is a spot.
    struct Case {
        const char* name;
        std::string firstLine;
        // Counts the output lines, including the QZ7RLM spot that follows the first line in each
        // case; 1 therefore means that the first line was dropped.
        std::size_t kept;
    };
    for (const Case& c : {Case{"header", test::kSpotHeaderLf, 1}, Case{"beacon spot", Spot("QZ7RLM", 1), 2},
                          Case{"other station's spot", Spot("K1AB", 1), 1}, Case{"call alone", "QZ7RLM\n", 2}}) {
        WriteFile(dir / "spots.csv", c.firstLine + Spot("QZ7RLM", 2));
        RecordingReporter r;
        const std::string out = ReadFile(ProcessSpotFile(Run("spots.csv"), skim, r));
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), static_cast<long>(c.kept)) << c.name;
        // The first line counts as read whether or not it is kept.
        EXPECT_EQ(r.Last(Count::SpotLines), 2u) << c.name;
    }
}

}  // namespace
}  // namespace tarvonel
