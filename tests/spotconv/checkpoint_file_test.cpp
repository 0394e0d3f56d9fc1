#include "spotconv/checkpoint_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

namespace tarvonel {
namespace {

using test::ErrorOf;
using test::FileNamesIn;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// An earlier checkpoint stays until this run's first one; a run that writes none
// leaves nothing of its own.
TEST(CheckpointFile, TakesTheNameOnlyWithTheFirstCheckpoint) {
    TempDir dir;
    WriteFile(dir / "temp.txt", "earlier\r\n");
    { const CheckpointFile unwritten(dir / "temp.txt"); }
    EXPECT_EQ(ReadFile(dir / "temp.txt"), "earlier\r\n");
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"temp.txt"});
    {
        CheckpointFile checkpoint(dir / "temp.txt");
        EXPECT_EQ(ReadFile(dir / "temp.txt"), "earlier\r\n");
        checkpoint.Append("a\r\n");
        checkpoint.Append("b\r\n");
        EXPECT_EQ(ReadFile(dir / "temp.txt"), "a\r\nb\r\n");
        checkpoint.StartOver();
        checkpoint.Append("c\r\n");
    }
    EXPECT_EQ(ReadFile(dir / "temp.txt"), "c\r\n");
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"temp.txt"});
}

// Two runs of one checkpoint: the one that comes second is refused, at its start
// when the first has written, at its first checkpoint otherwise; the lines of the
// first stay its own.
TEST(CheckpointFile, TwoRunsNeverShareOne) {
    TempDir dir;
    const std::string busy = "Another conversion is writing the checkpoint \"" + (dir / "temp.txt").string() +
                             "\": wait until it ends, or run this one from another folder";
    {
        CheckpointFile first(dir / "temp.txt");
        CheckpointFile second(dir / "temp.txt");
        first.Append("first\r\n");
        EXPECT_EQ(ErrorOf([&] { second.Append("second\r\n"); }), busy);
        EXPECT_EQ(ErrorOf([&] { const CheckpointFile third(dir / "temp.txt"); }), busy);
        first.Append("first again\r\n");
        EXPECT_EQ(ReadFile(dir / "temp.txt"), "first\r\nfirst again\r\n");
    }
    CheckpointFile later(dir / "temp.txt");
    later.Append("later\r\n");
    EXPECT_EQ(ReadFile(dir / "temp.txt"), "later\r\n");
}

// Removing takes away this run's own checkpoint, never a file that has since taken
// the name, nor an earlier run's that this run never replaced.
TEST(CheckpointFile, RemovesOnlyItsOwnFile) {
    TempDir dir;
    {
        CheckpointFile checkpoint(dir / "mine.temp.txt");
        checkpoint.Append("mine\r\n");
        checkpoint.Remove();
    }
    WriteFile(dir / "earlier.temp.txt", "earlier\r\n");
    {
        CheckpointFile checkpoint(dir / "earlier.temp.txt");
        checkpoint.Remove();
    }
    EXPECT_EQ(FileNamesIn(dir.path()), std::vector<std::string>{"earlier.temp.txt"});
#ifndef _WIN32  // Windows replaces no file that is open
    {
        CheckpointFile checkpoint(dir / "replaced.temp.txt");
        checkpoint.Append("mine\r\n");
        WriteFile(dir / "other", "another file\r\n");
        std::filesystem::rename(dir / "other", dir / "replaced.temp.txt");
        checkpoint.Remove();
    }
    EXPECT_EQ(FileNamesIn(dir.path()), (std::vector<std::string>{"earlier.temp.txt", "replaced.temp.txt"}));
    EXPECT_EQ(ReadFile(dir / "replaced.temp.txt"), "another file\r\n");
#endif
}

}  // namespace
}  // namespace tarvonel
