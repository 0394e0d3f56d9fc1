// Runs that once destroyed a user's file: outputs onto inputs or devices, merges of
// failed runs, half-written zips.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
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

// One input row. The skimmer call comes first, the call it heard is in the sixth field, and the
// time is written year first.
const std::string kSpot = "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,2021-01-15 07:08:09,h\n";
const std::string kDay = test::kSpotHeaderLf + kSpot;
const std::string kOut = "QZ7RLM,a,b,c,d,QZ1ABC,QZ,e,f,g,15/01/2021 07:08:09,h,050\r\n";

// Gives each test its own tree with the tables in "data" and the inputs in "spots". The program is
// started inside "spots", so tests pass bare file names and can check for stray files by listing
// that one folder.
class CliSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "spots");
        WriteFile(dir / "data" / "skim.txt", "QZ1ABC,AA00AA,050\r\n");
    }
    // Adds the beacon call and the data folder after the test's own arguments, so a test must not
    // give these two itself. The relative "../data" holds because the working folder is "spots".
    test::ProgramResult Run(std::vector<std::string> args) {
        for (const char* more : {"--beacon", "QZ7RLM", "--data", "../data"}) args.push_back(more);
        return RunProgram(TARVONEL_CLI, args, dir / "spots");
    }
    // The full path of a file in "spots", as messages quote it even when the argument was a bare
    // name.
    std::string Spots(const std::string& name) const { return (dir.path() / "spots" / name).string(); }
    test::TempDir dir;
};

TEST_F(CliSafetyTest, AMergeOntoAnInputIsRefusedBeforeAnythingIsWritten) {
    MakeZip(dir / "spots" / "day1.zip", {{"day1.csv", kDay}});
    MakeZip(dir / "spots" / "day2.zip", {{"day2.csv", kDay}});
    WriteFile(dir / "spots" / "x.csv", kDay);
    // The bytes are kept from before the runs, since a zip can't be compared with a text constant
    // the way x.csv can.
    const std::string zip = ReadFile(dir / "spots" / "day2.zip");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"convert", "day1.zip", "day2.zip", "--merge", "day2.zip"},
                                                 std::vector<std::string>{"convert", "x.csv", "--merge", "x.csv"}}) {
        const auto result = Run(args);
        EXPECT_EQ(result.exitCode, 1) << args[1];
        // The merge target is the last argument in both rows: day2.zip is the second of two
        // inputs, x.csv the only one. So the check has to cover more than the first input.
        const std::string& target = args[args.size() - 1];
        EXPECT_EQ(result.err, std::string("\"") + Spots(target) +
                                  "\" is the input itself: it would be overwritten while it is read; rename the input "
                                  "or write somewhere else.\n");
    }
    EXPECT_EQ(ReadFile(dir / "spots" / "day2.zip"), zip);
    EXPECT_EQ(ReadFile(dir / "spots" / "x.csv"), kDay);
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day1.zip", "day2.zip", "x.csv"}));
}

#ifndef _WIN32
// A device made here, never one of the machine's: a faulty build would replace it.
TEST_F(CliSafetyTest, TargetsThatAreNoFilesAreRefusedWhereverTheyStand) {
    WriteFile(dir / "spots" / "day.csv", kDay);
    // Making a device node needs the privilege for it; without that the assertion ends the test
    // here, before any run.
    ASSERT_EQ(mknod((dir / "spots" / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
    // Opening a pipe for writing waits until somebody reads it. Nobody does here, so a run that
    // opened the target before checking its kind would hang instead of failing.
    ASSERT_EQ(mkfifo((dir / "spots" / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "spots" / "folder.csv");
    struct Case {
        std::vector<std::string> args;
        std::string target;
        std::string what;
        bool named = false;  // the message names the target as given (pictures), not by its full path
    };
    // The merge rows expect the full path in the message and the picture rows the bare name, which
    // is what `named` selects. The picture rows exist only in builds that can draw.
    for (const Case& c : {Case{{"convert", "day.csv", "--merge", "device"}, "device", "not a regular file"},
                          Case{{"convert", "day.csv", "--merge", "fifo"}, "fifo", "not a regular file"},
                          Case{{"convert", "day.csv", "--merge", "folder.csv"}, "folder.csv", "a folder"},
#if TARVONEL_CLI_DRAWS
                          Case{{"rose", "day.csv", "--png", "device"}, "device", "not a regular file", true},
                          Case{{"map", "day.csv", "--svg", "folder.csv"}, "folder.csv", "a folder", true},
#endif
                      }) {
        const auto result = Run(c.args);
        EXPECT_EQ(result.exitCode, 1) << c.args[0] << " " << c.target;
        EXPECT_EQ(result.err, "Will not write \"" + (c.named ? c.target : Spots(c.target)) + "\": it is " + c.what + ".\n");
    }
    // The message alone would not prove that the target survived: a run could replace the node
    // with a regular file of the same name. So the kind of each target is looked up again
    // afterwards.
    struct stat device {};
    ASSERT_EQ(stat((dir / "spots" / "device").c_str(), &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode)) << "the device is still a device";
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "spots" / "fifo"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "spots" / "folder.csv"));
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day.csv", "device", "fifo", "folder.csv"}));
}
#endif

TEST_F(CliSafetyTest, AMergeReplacesItsEarlierFileOnlyWhenEveryInputSucceeded) {
    WriteFile(dir / "spots" / "month.csv", "the earlier month\r\n");
    WriteFile(dir / "spots" / "day1.csv", kDay);
    WriteFile(dir / "spots" / "day2.csv", kDay);

    // Every input fails.
    auto result = Run({"convert", "none1.csv", "none2.csv", "--merge", "month.csv"});
    EXPECT_EQ(result.exitCode, 1);
    // Takes the last line of the error text. The final character is the closing newline, so the
    // search starts one before it and finds the newline that ends the previous line; the text
    // after that is the summary. With a single line nothing is found, and adding 1 to npos gives
    // 0, the start of the text.
    EXPECT_EQ(result.err.substr(result.err.rfind('\n', result.err.size() - 2) + 1),
              Spots("month.csv") + ": not written, since 2 inputs failed.\n");
    EXPECT_EQ(ReadFile(dir / "spots" / "month.csv"), "the earlier month\r\n");

    // Another run of the same merge holds one day's checkpoint: this run may not
    // write a month without that day.
    {
        // The name is built from the merge's stem and the input's stem: month.csv and day2.csv
        // give "month.day2.temp.txt". It has to match what the program chooses, or the two would
        // not collide and the run would succeed.
        CheckpointFile otherRun(dir / "spots" / "month.day2.temp.txt");
        otherRun.Append("another run's lines\r\n");
        // Must run while `otherRun` is alive. The closing brace ends its hold on the checkpoint,
        // and that is what lets the same command succeed further down.
        result = Run({"convert", "day1.csv", "day2.csv", "--merge", "month.csv"});
    }
    EXPECT_EQ(result.exitCode, 1);
    // Only day2 is blocked, so the count is 1 and the word is singular, against "2 inputs failed"
    // above. One failure out of two is enough to keep the earlier month.
    EXPECT_NE(result.err.find(": not written, since 1 input failed."), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(dir / "spots" / "month.csv"), "the earlier month\r\n");

    result = Run({"convert", "day1.csv", "day2.csv", "--merge", "month.csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Both days hold the same single spot, so the merge is that line twice and the earlier text is
    // gone.
    EXPECT_EQ(ReadFile(dir / "spots" / "month.csv"), kOut + kOut);
}

// Checkpoints of a run over several inputs stand beside what they protect (the
// merge, or each output) and go once it is written.
TEST_F(CliSafetyTest, CheckpointsStandBesideTheMergeAndGoWhenItIsWritten) {
    std::string day = test::kSpotHeaderLf;
    // Twenty-five rows are enough for a checkpoint to be written: a later test finds 20 lines in
    // one after a run over as many. With one or two rows there might be nothing to clean up.
    for (int i = 0; i < 25; ++i) day += kSpot;
    WriteFile(dir / "spots" / "day1.csv", day);
    WriteFile(dir / "spots" / "day2.csv", day);
    std::filesystem::create_directory(dir / "merged");
    // The merge goes to a folder other than the inputs', so a checkpoint left in either place
    // shows up in one of the two listings.
    const auto result = Run({"convert", "day1.csv", "day2.csv", "--merge", "../merged/month.csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day1.csv", "day2.csv"}));
    EXPECT_EQ(FileNamesIn(dir / "merged"), (std::vector<std::string>{"month.csv"}));
}

// A zip is written whole or not at all: the first member's output waits for the
// second member's CRC.
TEST_F(CliSafetyTest, ABadMemberHoldsBackTheWholeZip) {
    MakeZip(dir / "spots" / "two.zip", {{"a.csv", kDay, ZipMember::Kind::File, false, true},
                                        {"b.csv", kDay + "K1AB,x\n", ZipMember::Kind::File, false, true}});
    std::string bytes = ReadFile(dir / "spots" / "two.zip");
    // Changes one byte of b.csv's content inside the finished archive, while the CRC recorded for
    // it stays as it was. The added "K1AB" row is there to give the search a mark in the second
    // member; a.csv stays intact and converts without error.
    bytes[bytes.find("K1AB")] = 'X';
    WriteFile(dir / "spots" / "two.zip", bytes);
    // Both ways of writing are tried: an output named by the program, and a merge with a single
    // job.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"convert", "two.zip"}, std::vector<std::string>{"convert", "two.zip", "--jobs", "1", "--merge", "m.csv"}}) {
        const auto result = Run(args);
        EXPECT_EQ(result.exitCode, 1) << args.size();
        EXPECT_NE(result.err.find("b.csv: CRC error"), std::string::npos) << result.err;
        // The listing holds only the input, so neither a.csv's finished lines nor a temporary file
        // nor m.csv was left.
        EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"two.zip"})) << args.size();
    }
}

// An input day of `count` equal spots below the header row.
std::string Lines(int count) {
    std::string day = test::kSpotHeaderLf;
    for (int i = 0; i < count; ++i) day += kSpot;
    return day;
}

// The output that belongs to `Lines(count)`. It has no header, so the two can be compared line for
// line.
std::string OutLines(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += kOut;
    return out;
}

// The tables a run reads are never written by it, whatever name the target has.
TEST_F(CliSafetyTest, ATableTheRunReadsIsRefusedAsATarget) {
    WriteFile(dir / "spots" / "day.csv", kDay);
    // SetUp writes only skim.txt; this table is added so that the first run has an existing file
    // to hit.
    WriteFile(dir / "data" / "ctybasic.txt", "QZ,Q Land,EU {1^2}\r\n");
    std::vector<std::vector<std::string>> runs{{"convert", "day.csv", "--merge", "../data/ctybasic.txt"},
                                               {"convert", "day.csv", "--merge", "../data/skim.txt"}};
#if TARVONEL_CLI_DRAWS
    runs.push_back({"rose", "day.csv", "--png", "../data/skim.txt"});
#endif
    for (const std::vector<std::string>& args : runs) {
        const auto result = Run(args);
        EXPECT_EQ(result.exitCode, 1) << args[3];
        // Only the end of the message is compared, so one check serves both tables and the picture
        // run.
        EXPECT_NE(result.err.find("\", which this run reads: write somewhere else.\n"), std::string::npos) << result.err;
    }
    // Both tables are compared with the exact text written before the runs, since a refusal that
    // came after the file was opened for writing would leave it empty.
    EXPECT_EQ(ReadFile(dir / "data" / "skim.txt"), "QZ1ABC,AA00AA,050\r\n");
    EXPECT_EQ(ReadFile(dir / "data" / "ctybasic.txt"), "QZ,Q Land,EU {1^2}\r\n");
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day.csv"}));
    EXPECT_EQ(FileNamesIn(dir / "data"), (std::vector<std::string>{"ctybasic.txt", "skim.txt"}));
}

#ifndef _WIN32
// A checkpoint is the program's own crash copy: a link of its name, symbolic or
// hard, is replaced itself, and the file it leads to is never written.
TEST_F(CliSafetyTest, ACheckpointReplacesALinkOfItsNameAndNeverWritesThroughIt) {
    // With 25 rows the checkpoint gets 20 lines and the last five are only in the output. That is
    // why `OutLines(20)` is expected of temp.txt below and `OutLines(25)` of a finished output.
    WriteFile(dir / "spots" / "day.csv", Lines(25));
    WriteFile(dir / "spots" / "day2.csv", Lines(25));
    WriteFile(dir / "precious.txt", "precious\n");
    WriteFile(dir / "keep.txt", "keep\n");
    // A relative link is resolved from the folder it stands in, so "../precious.txt" leads out of
    // "spots" to the file in the top folder.
    std::filesystem::create_symlink("../precious.txt", dir / "spots" / "temp.txt");
    auto result = Run({"convert", "day.csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "spots" / "temp.txt"));
    // A run over one input keeps its checkpoint under the plain name temp.txt after it succeeds,
    // so its content can be read here.
    EXPECT_EQ(ReadFile(dir / "spots" / "temp.txt"), OutLines(20));

    // The regular file left by the first run has to go first, as a hard link can't be made over an
    // existing name.
    std::filesystem::remove(dir / "spots" / "temp.txt");
    // A hard link can't be told from a regular file by its type. Only the content of precious.txt,
    // checked at the end, shows whether the checkpoint was written through it.
    std::filesystem::create_hard_link(dir / "precious.txt", dir / "spots" / "temp.txt");
    result = Run({"convert", "day.csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(dir / "spots" / "temp.txt"), OutLines(20));

    // With several inputs the checkpoint goes once the output is written: the link with it.
    std::filesystem::create_symlink("../keep.txt", dir / "spots" / "day QZ7RLM.temp.txt");
    result = Run({"convert", "day.csv", "day2.csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Without a merge each input gets an output of its own, named after the input and the beacon
    // call, and the checkpoint uses the same stem: "day QZ7RLM.csv" goes with "day
    // QZ7RLM.temp.txt".
    EXPECT_EQ(ReadFile(dir / "spots" / "day QZ7RLM.csv"), OutLines(25));
    EXPECT_EQ(ReadFile(dir / "precious.txt"), "precious\n");
    EXPECT_EQ(ReadFile(dir / "keep.txt"), "keep\n");
    // The temp.txt in this list is the one from the second single run; the run over two inputs
    // neither uses nor removes it.
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day QZ7RLM.csv", "day.csv", "day2 QZ7RLM.csv",
                                                                    "day2.csv", "temp.txt"}));
}

// An output that is a link is updated where the link leads, and keeps its mode.
TEST_F(CliSafetyTest, ALinkedOutputIsUpdatedWhereItLeadsAndKeepsItsMode) {
    WriteFile(dir / "spots" / "day.csv", kDay);
    std::filesystem::create_directory(dir / "kept");
    WriteFile(dir / "kept" / "month.csv", "earlier\r\n");
    // Read and write for the owner alone is narrower than what new files usually get, so an output
    // swapped in without copying the mode would be noticed.
    std::filesystem::permissions(dir / "kept" / "month.csv",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("../kept/month.csv", dir / "spots" / "month.csv");
    const auto result = Run({"convert", "day.csv", "--merge", "month.csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Replacing the name "month.csv" itself would turn the link into a regular file and leave the
    // old text in "kept". Both sides are checked for that reason.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "spots" / "month.csv"));
    EXPECT_EQ(ReadFile(dir / "kept" / "month.csv"), kOut);
    EXPECT_EQ(std::filesystem::status(dir / "kept" / "month.csv").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A temporary file made beside the real target would stand in "kept", so that folder is listed
    // too.
    EXPECT_EQ(FileNamesIn(dir / "kept"), (std::vector<std::string>{"month.csv"}));
}
#endif

// Days of one name from different folders are two inputs of one run, each with a
// checkpoint of its own.
TEST_F(CliSafetyTest, AMergeOfDaysOfOneNameFromTwoFoldersIsOneRun) {
    std::filesystem::create_directories(dir / "spots" / "a");
    std::filesystem::create_directories(dir / "spots" / "b");
    // The zips and their members share all their names and differ only in folder and length. With
    // 25 and 15 rows the merge must have 40; losing one day or taking the same day twice would
    // give 15, 25, 30 or 50.
    MakeZip(dir / "spots" / "a" / "day.zip", {{"20170717.csv", Lines(25)}});
    MakeZip(dir / "spots" / "b" / "day.zip", {{"20170717.csv", Lines(15)}});
    const auto result = Run({"convert", "a/day.zip", "b/day.zip", "--merge", "m.csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(dir / "spots" / "m.csv"), OutLines(40));
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"a", "b", "m.csv"}));
}

#ifndef _WIN32
// Ctrl-C or a kill in the middle of a run over several inputs removes every
// temporary file of the run; the earlier files stay as they were.
TEST_F(CliSafetyTest, AnInterruptedRunLeavesNoTemporaryFile) {
    // Both signals are run through the same folder, so each round has to clear it for the next.
    for (const int signal : {SIGINT, SIGTERM}) {
        // The program's logs get a folder of their own, so they can't appear in the listings of
        // "spots".
        test::TempDir logs;
        std::vector<std::string> names{"day1.csv", "day2.csv", "day3.csv", "day4.csv"};
        // The inputs are pipes because a regular file would be read to its end before a signal
        // could be timed. A pipe keeps its reader waiting for as long as a writer holds it open.
        for (const std::string& name : names) ASSERT_EQ(mkfifo((dir / "spots" / name).c_str(), 0600), 0);
        // An earlier output of day1, which the interrupted run must neither replace nor remove.
        WriteFile(dir / "spots" / "day1 QZ7RLM.csv", "earlier\r\n");
        // Four jobs for four inputs, so that all of them are being read at the same time. The
        // arguments are complete because the program is started here without `Run`, which would
        // wait for it to end.
        std::vector<std::string> args{"convert", "day1.csv", "day2.csv", "day3.csv", "day4.csv", "--jobs", "4",
                                      "--beacon", "QZ7RLM", "--data", "../data"};
        const int pid = test::StartProgram(TARVONEL_CLI, args, dir / "spots", logs.path());
        ASSERT_GT(pid, 0);
        // Each pipe gets a few lines and stays open: the run waits for the rest.
        std::vector<int> pipes;
        for (const std::string& name : names) {
            // This open blocks until the program has opened the same pipe for reading. With fewer
            // jobs than pipes it could wait forever: the run would be held by the pipes already
            // open and never reach the next one.
            const int fd = open((dir / "spots" / name).c_str(), O_WRONLY);
            ASSERT_GE(fd, 0);
            const std::string part = Lines(5);
            // Five rows fit into the pipe's buffer, so the write finishes at once and in one
            // piece.
            ASSERT_EQ(write(fd, part.data(), part.size()), static_cast<ssize_t>(part.size()));
            pipes.push_back(fd);
        }
        // An output's and a checkpoint's temporary file for every input.
        std::size_t temporary = 0;
        // Four inputs with two temporary files each make 8. The wait ends as soon as all are there
        // and gives up after 6000 rounds of 10 ms, about a minute, so a run that never makes them
        // fails the test instead of hanging it.
        for (int wait = 0; wait < 6000 && temporary < 8; ++wait) {
            temporary = 0;
            // The comparison counts as 1 or 0, so this adds up the names that carry the temporary
            // mark.
            for (const std::string& name : FileNamesIn(dir / "spots")) temporary += name.find(".tarvonel-") != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(temporary, 8u);
        // Sent only after the count, since a signal that came before the files existed would prove
        // nothing about removing them.
        kill(pid, signal);
        int status = 0;
        // The pipes must still be open here. Closing them first would give the run the end of its
        // inputs, and it could finish normally before the signal took effect.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        for (const int fd : pipes) close(fd);
        // The process has to end by the signal itself, not by an exit code after catching it, so
        // that a calling shell can see it was interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        std::vector<std::string> left = names;
        // The earlier output goes to the front because the listing is in name order and a space
        // sorts before a dot: "day1 QZ7RLM.csv" comes before "day1.csv".
        left.insert(left.begin(), "day1 QZ7RLM.csv");
        EXPECT_EQ(FileNamesIn(dir / "spots"), left);
        EXPECT_EQ(ReadFile(dir / "spots" / "day1 QZ7RLM.csv"), "earlier\r\n");
        // Removes the pipes and the earlier output, as making a pipe fails when its name is
        // already taken.
        for (const std::string& name : left) std::filesystem::remove(dir / "spots" / name);
    }
}
#endif

using test::UsageCase;

// Takes the folders from CliSafetyTest and adds only the parameter interface. TestWithParam would
// bring in a second copy of the Test base class.
class CliUsageTest : public CliSafetyTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsageTest, IsAUsageErrorInOneLineAndNothingIsWritten) {
    WriteFile(dir / "spots" / "day.csv", kDay);
    const UsageCase& c = GetParam();
    // Calls the program directly, because `Run` would add a beacon call and a data folder. That
    // would give "no_side" the side it must lack, and the rows with an empty value a second value
    // for the same option.
    const auto result = RunProgram(TARVONEL_CLI, c.args, dir / "spots");
    EXPECT_EQ(result.exitCode, 2);
    // The whole error text is compared: one line with the reason and one pointing to the help. A
    // second complaint about the same arguments would fail the test.
    EXPECT_EQ(result.err, std::string(c.error) + "\nRun with --help for more information.\n");
    EXPECT_EQ(FileNamesIn(dir / "spots"), (std::vector<std::string>{"day.csv"}));
}

// The rows for --jobs stand just outside both ends of its range, at 0 and 65, and add a negative
// number and a word. An empty value has its own message there, and an empty beacon call is worded
// differently for convert than for skim.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageTest,
    ::testing::Values(
        UsageCase{"jobs_zero", {"convert", "day.csv", "--beacon", "QZ7RLM", "--jobs", "0"},
                  "--jobs must be a whole number from 1 to 64"},
        UsageCase{"jobs_above_64", {"convert", "day.csv", "--beacon", "QZ7RLM", "--jobs", "65"},
                  "--jobs must be a whole number from 1 to 64"},
        UsageCase{"jobs_empty", {"convert", "day.csv", "--beacon", "QZ7RLM", "--jobs", ""},
                  "--jobs: an empty value is no value; leave the option out for its default"},
        UsageCase{"skim_empty_beacon", {"skim", "--beacon", ""},
                  "--beacon: an empty value is no value; leave the option out for its default"},
        UsageCase{"skim_empty_data", {"skim", "--data", ""},
                  "--data: an empty value is no value; leave the option out for its default"},
        UsageCase{"cty_empty_data", {"cty", "--data", ""},
                  "--data: an empty value is no value; leave the option out for its default"},
        UsageCase{"jobs_negative", {"convert", "day.csv", "--beacon", "QZ7RLM", "--jobs", "-1"},
                  "--jobs must be a whole number from 1 to 64"},
        UsageCase{"jobs_text", {"convert", "day.csv", "--beacon", "QZ7RLM", "--jobs", "abc"},
                  "--jobs must be a whole number from 1 to 64"},
        UsageCase{"empty_merge", {"convert", "day.csv", "--beacon", "QZ7RLM", "--merge", ""},
                  "--merge: an empty value is no value; leave the option out for its default"},
        UsageCase{"empty_call", {"convert", "day.csv", "--beacon", ""}, "The call must not be empty"},
        UsageCase{"no_side", {"convert", "day.csv"}, "Give exactly one of --beacon CALL and --heard CALL"},
        UsageCase{"both_sides", {"convert", "day.csv", "--beacon", "QZ7RLM", "--heard", "K1AB"},
                  "--beacon excludes --heard"}),
    test::RowName);

}  // namespace
}  // namespace tarvonel
