#include "common/file_writer.h"

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace tarvonel {
namespace {

using test::ErrorOf;
using test::FileNamesIn;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(ReplacingFile, ReplacesTheTargetOnlyOnCommit) {
    TempDir dir;
    WriteFile(dir / "skim.txt", "old\r\n");
    {
        ReplacingFile file(dir / "skim.txt");
        file.Write("new\r\n");
        EXPECT_EQ(ReadFile(dir / "skim.txt"), "old\r\n");
        file.Commit();
    }
    EXPECT_EQ(ReadFile(dir / "skim.txt"), "new\r\n");
    EXPECT_EQ(FileNamesIn(dir.path()).size(), 1u);
}

// A kill during a write can leave a temp file behind; the next write into that
// folder removes the ones older than a day, and nothing else.
TEST(ReplacingFile, SweepsTempFilesThatKilledRunsLeftADayAgo) {
    TempDir dir;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(25);
    for (const char* name : {"month.csv.0a1b2c3d.tmp", "month.csv.0a1b2c3d.tmp.keep", "notes.0a1b2c3g.tmp",
                             "fresh.csv.12345678.tmp"}) {
        WriteFile(dir / name, "x");
        if (std::string(name) != "fresh.csv.12345678.tmp") std::filesystem::last_write_time(dir / name, old);
    }
    WriteFileReplacing(dir / "out.csv", "new");
    EXPECT_EQ(FileNamesIn(dir.path()), (std::vector<std::string>{"fresh.csv.12345678.tmp", "month.csv.0a1b2c3d.tmp.keep",
                                                                 "notes.0a1b2c3g.tmp", "out.csv"}));
}

#ifndef _WIN32
TEST(ReplacingFile, RefusesTargetsThatAreNoFilesBeforeWritingAnything) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.csv");
    // Only checked, never written: the check must refuse any name in /dev.
    EXPECT_EQ(ErrorOf([&] { CheckFileTarget("/dev/tarvonel-no-such-device"); }),
              "Will not write \"/dev/tarvonel-no-such-device\": it is in /dev, the folder of the devices");
    EXPECT_EQ(ErrorOf([&] { ReplacingFile file(dir / "folder.csv"); }),
              "Will not write \"" + (dir / "folder.csv").string() + "\": it is a folder");
    EXPECT_EQ(FileNamesIn(dir.path()), (std::vector<std::string>{"folder.csv"}));
}
#endif

TEST(ReplacingFile, AnAbandonedWriteLeavesTheTargetAndNoTempFile) {
    TempDir dir;
    WriteFile(dir / "out.csv", "earlier");
    {
        ReplacingFile file(dir / "out.csv");
        file.Write("half of it");
    }
    EXPECT_EQ(ReadFile(dir / "out.csv"), "earlier");
    EXPECT_EQ(FileNamesIn(dir.path()).size(), 1u);
}

TEST(ReplacingFile, AMissingFolderIsTheCannotCreateError) {
    TempDir dir;
    const std::filesystem::path target = dir / "no-such-folder" / "x.csv";
    EXPECT_EQ(ErrorOf([&] { WriteFileReplacing(target, "x"); }),
              "Cannot create file \"" + target.string() + "\". No such file or directory");
}

#ifndef _WIN32
// A full disk, made small: the process may write no file larger than 4 KiB.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

TEST(ReplacingFile, AFullDiskKeepsTheEarlierFileWhole) {
    TempDir dir;
    const std::string earlier = "A,Alpha,EU {1^2}\r\n";
    WriteFile(dir / "ctybasic.txt", earlier);
    std::string error;
    {
        FileSizeLimit limit(4096);
        error = ErrorOf([&] { WriteFileReplacing(dir / "ctybasic.txt", std::string(100000, 'x')); });
    }
    EXPECT_EQ(error.rfind("Cannot create file \"" + (dir / "ctybasic.txt").string() + "\". ", 0), 0u) << error;
    EXPECT_EQ(ReadFile(dir / "ctybasic.txt"), earlier);
    EXPECT_EQ(FileNamesIn(dir.path()).size(), 1u);
}
#endif

}  // namespace
}  // namespace tarvonel
