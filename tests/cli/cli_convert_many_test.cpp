// tarvonel-cli convert with zips, several inputs, --merge, and the inputs and
// folders that must never lose a file or hang.
#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "run_program.h"
#include "spotconv/checkpoint_file.h"
#include "test_support.h"
#include "zip_maker.h"

namespace tarvonel {
namespace {

using test::FileNamesIn;
using test::MakeZip;
using test::ReadFile;
using test::RunProgram;
using test::WriteFile;
using test::ZipMember;

// Three lines, the header included, of which one is kept for QZ7RLM; kDay2 has two lines and one
// kept. The summaries below rest on this: both days together are 5 lines read and 2 kept.
const std::string kDay1 = test::kSpotHeaderLf + "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\nK1AB,x\n";
const std::string kDay2 = test::kSpotHeaderLf + "QZ7RLM,a,b,c,d,AB1CD,XX,e,f,g,2021-01-16 10:00:00,h\n";
// The date turns into day/month/year, the line end into CR LF, and the bearing is added as a last
// field: 050 is what skim.txt holds for QZ1ABC.
const std::string kOut1 = "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021 07:08:09,h,050\r\n";
const std::string kOut2 = "QZ7RLM,a,b,c,d,AB1CD,XX,e,f,g,16/01/2021 10:00:00,h,310\r\n";

class CliConvertManyTest : public ::testing::Test {
protected:
    // The data files stand beside the spots folder and not in it, so a listing of "spots" shows
    // inputs, outputs and leftovers alone.
    void SetUp() override {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "spots");
        WriteFile(dir / "data" / "skim.txt", "QZ1ABC,AA00AA,050\r\n");
        WriteFile(dir / "data" / "ctybasic.txt", "XX,Examplia,EU {50.00^-10.00}\r\n");
    }
    // Runs inside the spots folder, so tests give bare file names. The --beacon side is fixed
    // here; tests of the --heard side or of another data folder call RunProgram themselves.
    test::ProgramResult Convert(std::vector<std::string> args) {
        args.insert(args.begin(), "convert");
        for (const char* more : {"--beacon", "QZ7RLM", "--data", "../data"}) args.push_back(more);
        return RunProgram(TARVONEL_CLI, args, dir / "spots");
    }
    // The full path, which the program prints even though it was given a bare name.
    std::string Spots(const std::string& name) const { return (dir.path() / "spots" / name).string(); }
    test::TempDir dir;
};

// A lone input prints just its File and Done lines; the summary line belongs to runs over several
// inputs.
TEST_F(CliConvertManyTest, ZipMemberConvertsBesideTheZip) {
    MakeZip(dir / "spots" / "20210115.zip", {{"20210115.csv", kDay1}});
    const auto result = Convert({"20210115.zip"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "File : " + Spots("20210115.zip") + "\nDone..\n");
    EXPECT_EQ(ReadFile(dir / "spots" / "20210115 QZ7RLM.csv"), kOut1);
}

TEST_F(CliConvertManyTest, DamagedZipWritesNothing) {
    // Stored, so the spot text stands in the zip as it is and one byte can be changed.
    MakeZip(dir / "spots" / "crc.zip", {{"20210115.csv", kDay1, ZipMember::Kind::File, false, true}});
    std::string bytes = ReadFile(dir / "spots" / "crc.zip");
    // Same length, other content: the zip still opens and the checksum fails only when the member
    // is read. The changed line is not one of QZ7RLM's, so damage outside the kept lines must stop
    // the conversion too.
    bytes[bytes.find("K1AB")] = 'X';
    WriteFile(dir / "spots" / "crc.zip", bytes);
    MakeZip(dir / "spots" / "secret.zip", {{"20210115.csv", kDay1, ZipMember::Kind::File, true}});

    auto result = Convert({"crc.zip"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Cannot read zip \"" + Spots("crc.zip") + "\": 20210115.csv: CRC error.\n");
    result = Convert({"secret.zip"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Cannot read zip \"" + Spots("secret.zip") + "\": member \"20210115.csv\" is encrypted.\n");
    // Checked once for both runs: neither may leave anything beside the two zips.
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"crc.zip", "secret.zip"}))
        << "no output, no temp file, no checkpoint";
}

TEST_F(CliConvertManyTest, BadInputsAreListedAtTheEndAndTheOthersConvert) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    // Starts with the signature of a zip member but has no central directory, so it cannot be
    // opened as an archive.
    WriteFile(dir / "spots" / "bad.zip", "PK\x03\x04 cut short");
    WriteFile(dir / "spots" / "day2.csv", kDay2);
    const auto result = Convert({"day1.csv", "bad.zip", "missing.csv", "day2.csv", "--jobs", "2"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(ReadFile(dir / "spots" / "day1 QZ7RLM.csv"), kOut1);
    EXPECT_EQ(ReadFile(dir / "spots" / "day2 QZ7RLM.csv"), kOut2);
    // With several inputs each error is led by its input's path, and the errors stand in the order
    // the inputs were given, even with two jobs.
    EXPECT_EQ(result.err, Spots("bad.zip") + ": Cannot read zip \"" + Spots("bad.zip") + "\": Not a zip archive.\n" +
                              Spots("missing.csv") + ": Cannot open file \"" + Spots("missing.csv") +
                              "\". No such file or directory.\n");
    // bad.zip and missing.csv count among the failed, not as inputs of no lines.
    EXPECT_TRUE(std::regex_search(result.out,
                                  std::regex("\n4 inputs, 2 failed, 5 lines read, 2 lines kept, 2 bearings found, ")))
        << result.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "spots" / "missing QZ7RLM.csv"));
}

// A zip is written whole or not at all: a member read whole is said to be held
// back, not done, and the summary counts it so.
TEST_F(CliConvertManyTest, MembersHeldBackByABadOneAreSaidSo) {
    // y.csv is stored uncompressed so that its text can be found and changed in the zip's bytes;
    // x.csv stays intact and is read first.
    MakeZip(dir / "spots" / "later_bad.zip", {{"x.csv", kDay1}, {"y.csv", kDay2, ZipMember::Kind::File, false, true}});
    std::string bytes = ReadFile(dir / "spots" / "later_bad.zip");
    bytes[bytes.find("AB1CD")] = 'X';
    WriteFile(dir / "spots" / "later_bad.zip", bytes);
    WriteFile(dir / "spots" / "day2.csv", kDay2);
    const auto result = Convert({"later_bad.zip", "day2.csv", "--jobs", "1"});
    EXPECT_EQ(result.exitCode, 1);
    const std::string zip = Spots("later_bad.zip");
    // Cuts off the summary, whose seconds differ from run to run, but keeps the line end before
    // it. The "Held back" line of x.csv stands before the File line of y.csv, so it can be printed
    // only once y.csv is known to have failed.
    EXPECT_EQ(result.out.substr(0, result.out.rfind("\n3 inputs") + 1),
              "File : " + zip + ": x.csv\nHeld back: x QZ7RLM.csv, since another member of the zip failed\nFile : " +
                  zip + ": y.csv\nFile : " + Spots("day2.csv") + "\nDone..\n");
    // Members count as inputs: two from the zip and day2.csv make 3. The 5 lines read are 3 of
    // x.csv and 2 of day2.csv, none of y.csv; the 2 kept include the line of x.csv that was held
    // back.
    EXPECT_TRUE(std::regex_search(
        result.out, std::regex("\n3 inputs, 1 failed, 1 held back, 5 lines read, 2 lines kept, 2 bearings found, ")))
        << result.out;
    EXPECT_EQ(result.err, zip + ": y.csv: Cannot read zip \"" + zip + "\": y.csv: CRC error.\n");
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day2 QZ7RLM.csv", "day2.csv", "later_bad.zip"}));
}

// A zip one of whose members is refused before the reading is refused whole: its
// other members are not converted either.
TEST_F(CliConvertManyTest, AZipIsPlannedWholeOrNotAtAll) {
    WriteFile(dir / "spots" / "b.csv", kDay2);
    // Only the member b.csv clashes with the plain b.csv; a.csv would be free to convert. The days
    // differ, so the content checked at the end shows that the output came from the plain file.
    MakeZip(dir / "spots" / "two.zip", {{"a.csv", kDay1}, {"b.csv", kDay1}});
    const auto result = Convert({"b.csv", "two.zip"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, Spots("two.zip") + ": it gives the same output name, \"b QZ7RLM.csv\", as " +
                              Spots("b.csv") + ".\n");
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"b QZ7RLM.csv", "b.csv", "two.zip"}));
    EXPECT_EQ(ReadFile(dir / "spots" / "b QZ7RLM.csv"), kOut2);
}

// A line that a NUL cuts short is damaged, not a spot: what stands before the NUL
// ("QZ7RLM,a,b,c,d,OE3") is neither kept nor given a bearing, whether the line is
// among the first, read one by one, or found by the search after them; the warning
// says where the text ended.
TEST_F(CliConvertManyTest, ALineCutByANulIsNoSpot) {
    using namespace std::string_literals;
    // In both rows the text before the NUL already holds the wanted call in the right field, so a
    // reader that took the cut line as a whole one would keep it. The s suffix matters: a string
    // built from a plain literal would itself end at the NUL.
    const struct {
        const char* side;
        std::string kept, cut, output, converted;
    } rows[] = {{"--beacon", "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\n",
                 "QZ7RLM,a,b,c,d,OE3\0XYZ,OE,e,f,g,2021-01-15 07:09:09,h\n"s, "day1 QZ7RLM.csv", kOut1},
                {"--heard", "QZ1ABC,a,b,c,d,QZ7RLM,QZ,e,f,g,2021-01-15 07:08:09,h\n",
                 "OE3XYZ,a,b,c,d,QZ7RLM\0,QZ,e,f,g,2021-01-15 07:09:09,h\n"s, "day1 QZ7RLM heard.csv",
                 "QZ1ABC,a,b,c,d,QZ7RLM,QZ,e,f,g,15/01/2021 07:08:09,h,050\r\n"}};
    for (const auto& row : rows) {
        for (const int filler : {0, 20}) {
            SCOPED_TRACE(std::string(row.side) + " after " + std::to_string(filler) + " lines");
            std::string text = test::kSpotHeaderLf;
            for (int i = 0; i < filler; ++i) text += "K1AB,x\n";
            // The cut line is number filler + 3, after the header, the fillers and one good line:
            // 3 or 23. The good line is repeated after it, so reading on past the NUL would give
            // two output lines where one is expected.
            WriteFile(dir / "spots" / "day1.csv", text + row.kept + row.cut + row.kept);
            const auto result = RunProgram(
                TARVONEL_CLI, {"convert", "day1.csv", row.side, "QZ7RLM", "--data", "../data"}, dir / "spots");
            ASSERT_EQ(result.exitCode, 0) << result.err;
            EXPECT_EQ(result.err, "warning: \"" + Spots("day1.csv") + "\": the text ends at a NUL character on line " +
                                      std::to_string(filler + 3) +
                                      "; that line, cut short, and the rest of the file were not read\n");
            EXPECT_EQ(ReadFile(dir / "spots" / row.output), row.converted);
            // Both filler counts write the same output name; a leftover would let the next round
            // pass without writing anything.
            std::filesystem::remove(dir / "spots" / row.output);
        }
    }
}

// The later day is given first, so sorting by date or name would show, as would two jobs joining
// their results in the order they finish. The earlier month.csv is replaced and not appended to.
TEST_F(CliConvertManyTest, MergeJoinsAllKeptLinesInTheOrderGiven) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    MakeZip(dir / "spots" / "day2.zip", {{"day2.csv", kDay2}});
    WriteFile(dir / "spots" / "month.csv", "an earlier merge\r\n");
    const auto result = Convert({"day2.zip", "day1.csv", "--merge", "month.csv", "--jobs", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(dir / "spots" / "month.csv"), kOut2 + kOut1);
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day1.csv", "day2.zip", "month.csv"}))
        << "no per-input output";
}

// The clash is found between the names the outputs would have, the zip counting by its member's
// name. It is refused even here, where --merge would write neither of them.
TEST_F(CliConvertManyTest, TwoInputsOfOneOutputNameConvertOnlyTheFirst) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    MakeZip(dir / "spots" / "day1.zip", {{"day1.csv", kDay2}});
    WriteFile(dir / "spots" / "all.csv", "an earlier merge\r\n");
    const auto result = Convert({"day1.csv", "day1.zip", "--merge", "all.csv"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, Spots("day1.zip") + ": it gives the same output name, \"day1 QZ7RLM.csv\", as " +
                              Spots("day1.csv") + ".\n" + Spots("all.csv") + ": not written, since 1 input failed.\n");
    EXPECT_EQ(ReadFile(dir / "spots" / "all.csv"), "an earlier merge\r\n") << "a merge of some inputs replaces nothing";
}

TEST_F(CliConvertManyTest, EarlierOutputsOfTheSameCallAreSkipped) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    WriteFile(dir / "spots" / "day1 QZ7RLM.csv", kOut1);
    WriteFile(dir / "spots" / "day1 K1AB.csv", kDay2);  // another call's output is a spot file to this one
    // The earlier output is given second, yet its "Skipped" line is printed first: inputs are
    // sorted out before any is converted. A skip is no failure, so the exit code stays 0.
    const auto result = Convert({"day1 K1AB.csv", "day1 QZ7RLM.csv", "day1.csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, result.out.find('\n') + 1),
              "Skipped " + Spots("day1 QZ7RLM.csv") + ": already converted for QZ7RLM\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "spots" / "day1 QZ7RLM QZ7RLM.csv"));
    EXPECT_EQ(ReadFile(dir / "spots" / "day1 K1AB QZ7RLM.csv"), kOut2);
}

// A call with a "/" is written "_" in the output's name: a second run over the
// folder finds that output by the same rule and skips it, on either side.
TEST_F(CliConvertManyTest, EarlierOutputsOfAPortableCallAreSkipped) {
    const struct {
        const char* side;
        const char* call;
        const char* output;
    } rows[] = {{"--beacon", "QZ7RLM/P", "day1 QZ7RLM_P.csv"}, {"--heard", "QZ1ABC/P", "day1 QZ1ABC_P heard.csv"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.side);
        // Each round starts from an empty folder, as the listing at its end must hold that round's
        // two files alone.
        std::filesystem::remove_all(dir / "spots");
        std::filesystem::create_directories(dir / "spots");
        WriteFile(dir / "spots" / "day1.csv",
                  test::kSpotHeaderLf + "QZ7RLM/P,a,b,c,d,QZ1ABC/P,QZ,e,f,g,2021-01-15 07:08:09,h\n");
        auto run = [&](std::vector<std::string> inputs) {
            inputs.insert(inputs.begin(), "convert");
            for (const char* more : {row.side, row.call, "--data", "../data"}) inputs.push_back(more);
            return RunProgram(TARVONEL_CLI, inputs, dir / "spots");
        };
        auto result = run({"day1.csv"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string first = ReadFile(dir / "spots" / row.output);
        // Without this check an empty first output would make the comparison after the second run
        // prove nothing.
        ASSERT_NE(first, "");

        result = run({"day1.csv", row.output});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out.substr(0, result.out.find('\n') + 1),
                  "Skipped " + Spots(row.output) + ": already converted for " + row.call + "\n");
        EXPECT_EQ(ReadFile(dir / "spots" / row.output), first);
        // A third file would mean that the output had been converted again under a doubled name.
        // The output comes first in the list because a space sorts before a dot.
        EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{row.output, "day1.csv"}));
    }
}

// A zip member's name may hold anything: its output's name is written by the rule
// for calls. Two names that rule makes one are refused, whole zip and all.
TEST_F(CliConvertManyTest, ZipMemberNamesAreMadeFitForAFileName) {
    // libzip refuses to write such a name: the zip is made with a plain one, patched
    // after. (Reading, libzip passes a line end or a tab on as it stands.)
    const std::string plain = "a-b-c-d.csv";
    std::string bytes = test::ZipBytes({{plain, kDay1}});
    // A zip holds a member's name twice, in the header before its data and in the central
    // directory; both copies have to change or they would disagree.
    for (std::size_t at = bytes.find(plain); at != std::string::npos; at = bytes.find(plain, at)) {
        // Seven bytes replace the seven of "a-b-c-d", so the name lengths and offsets stored in
        // the zip stay right. The checksum covers the member's data and not its name.
        bytes.replace(at, 7, "a\nb\rc\td");
    }
    WriteFile(dir / "spots" / "names.zip", bytes);
    auto result = Convert({"names.zip"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::filesystem::path output = dir / "spots" / "a_b_c_d QZ7RLM.csv";
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"a_b_c_d QZ7RLM.csv", "names.zip"}));
    EXPECT_EQ(ReadFile(output), kOut1);

    std::filesystem::remove(output);
    // The colon is written "_" as well, so both members would become "a_b QZ7RLM.csv".
    MakeZip(dir / "spots" / "names.zip", {{"a:b.csv", kDay1}, {"a_b.csv", kDay2}});
    const std::string zip = Spots("names.zip");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"names.zip"}, std::vector<std::string>{"names.zip", "--merge", "m.csv"}}) {
        result = Convert(args);
        EXPECT_EQ(result.exitCode, 1);
        // Searched for and not compared whole, because a run with --merge also reports that the
        // merge was not written.
        EXPECT_NE(result.err.find(": it gives the same output name, \"a_b QZ7RLM.csv\", as " + zip + ": a:b.csv"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"names.zip"}));
    }
}

// Inputs and folders that once lost a file, hung or went quiet.
TEST_F(CliConvertManyTest, InputNamedLikeTheCheckpointIsRefusedUntouched) {
    // A single conversion keeps its checkpoint as temp.txt in the folder it is run from, here the
    // input's own folder. Opening the checkpoint for writing would destroy the input, so the
    // refusal must come before that.
    WriteFile(dir / "spots" / "temp.txt", kDay1);
    const auto result = Convert({"temp.txt"});
    EXPECT_EQ(result.exitCode, 1);
    std::string expected = "\"";
    expected += Spots("temp.txt");
    expected += "\" is the input itself: it would be overwritten while it is read; rename the input or write "
                "somewhere else.\n";
    EXPECT_EQ(result.err, expected);
    EXPECT_EQ(ReadFile(dir / "spots" / "temp.txt"), kDay1);
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"temp.txt"}));
}

// A missing data folder stops the run before any output, while an existing but empty one, as in
// the next test, costs only a warning and the bearings.
TEST_F(CliConvertManyTest, DataFolderThatIsNoFolderIsAnError) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    const auto result = RunProgram(TARVONEL_CLI, {"convert", "day1.csv", "--beacon", "QZ7RLM", "--data", "nowhere"},
                                   dir / "spots");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "The data folder \"nowhere\" is not a folder.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "spots" / "day1 QZ7RLM.csv"));
}

TEST_F(CliConvertManyTest, WarningsGoToStderrAndChangeNothingElse) {
    std::string withNul = kDay1 + "QZ7RLM,b\n";
    withNul.insert(withNul.find("K1AB") + 2, 1, '\0');  // inside line 3
    WriteFile(dir / "spots" / "day1.csv", withNul);
    std::filesystem::create_directories(dir / "empty-data");
    const auto result =
        RunProgram(TARVONEL_CLI, {"convert", "day1.csv", "--beacon", "QZ7RLM", "--data", "../empty-data"}, dir / "spots");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "File : " + Spots("day1.csv") + "\nDone..\n");
    EXPECT_EQ(result.err,
              "warning: the data folder \"../empty-data\" holds neither skim.txt nor ctybasic.txt: no bearings can be "
              "added\nwarning: \"" + Spots("day1.csv") +
                  "\": the text ends at a NUL character on line 3; that line, cut short, and the rest of the file were "
                  "not read\n");
    // With no data files the bearing field is left out altogether, not written empty.
    EXPECT_EQ(ReadFile(dir / "spots" / "day1 QZ7RLM.csv"), "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021 07:08:09,h\r\n");
}

TEST_F(CliConvertManyTest, SecondConversionInOneFolderIsRefusedWhileTheFirstRuns) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    // Held open by this process until the test ends, as a running conversion would hold it; the
    // program started below must find it taken.
    CheckpointFile running(dir / "spots" / "temp.txt");
    running.Append("the first run's checkpoint\r\n");
    const auto result = Convert({"day1.csv"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Another conversion is writing the checkpoint \"" + Spots("temp.txt") +
                              "\": wait until it ends, or run this one from another folder.\n");
    // The refused run must neither empty nor remove a checkpoint that belongs to another.
    EXPECT_EQ(ReadFile(dir / "spots" / "temp.txt"), "the first run's checkpoint\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "spots" / "day1 QZ7RLM.csv"));
}

#ifndef _WIN32
TEST_F(CliConvertManyTest, PipeInputIsReadOnceAndNeverHangs) {
    const auto fifo = dir / "spots" / "day1.csv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for writing waits until someone opens it for reading, so the writer needs a
    // thread of its own. It writes once: a program that opened the input a second time would wait
    // for a writer that never comes.
    std::thread writer([&] { WriteFile(fifo, kDay1); });
    const auto result = Convert({"day1.csv"});
    writer.join();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(dir / "spots" / "day1 QZ7RLM.csv"), kOut1);
}

// Each output takes its place as soon as its input is read, not at the end of the
// run: while the second input (a pipe, read last) waits for its writer, the first
// output is there already, so a run stopped by force keeps what it finished.
TEST_F(CliConvertManyTest, AnOutputIsWrittenAsSoonAsItsInputIsRead) {
    WriteFile(dir / "spots" / "day1.csv", kDay1);
    const auto fifo = dir / "spots" / "day2.csv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto first = dir / "spots" / "day1 QZ7RLM.csv";
    bool firstBeforeSecond = false;
    std::thread writer([&] {
        // Looks up to 200 times, 25 ms apart, so about 5 seconds, then writes in any case: if the
        // first output never comes early, the test fails instead of hanging.
        for (int i = 0; i < 200 && !firstBeforeSecond; ++i) {
            firstBeforeSecond = std::filesystem::exists(first);
            if (!firstBeforeSecond) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        WriteFile(fifo, kDay2);
    });
    const auto result = Convert({"day1.csv", "day2.csv", "--jobs", "1"});
    // The join has to come before the flag is read: it is a plain bool set by the other thread,
    // and the join orders the two accesses.
    writer.join();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(firstBeforeSecond);
    EXPECT_EQ(ReadFile(first), kOut1);
    EXPECT_EQ(ReadFile(dir / "spots" / "day2 QZ7RLM.csv"), kOut2);
}
#endif

}  // namespace
}  // namespace tarvonel
