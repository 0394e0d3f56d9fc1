#include "common/file_writer.h"

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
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

// Files named as older versions named their temp files (date stamps are hex
// digits too) are the user's: no write removes them, however old.
TEST(ReplacingFile, LeavesEveryOtherFileInTheFolder) {
    TempDir dir;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(72);
    const std::vector<std::string> theirs{"holiday.20230815.tmp", "month.csv.0a1b2c3d.tmp", "notes.tarvonel.tmp",
                                          "report.12345678.tmp", "thesis.20240101.tmp"};
    for (const std::string& name : theirs) {
        WriteFile(dir / name, "x");
        std::filesystem::last_write_time(dir / name, old);
    }
    WriteFileReplacing(dir / "out.csv", "new");
    EXPECT_EQ(FileNamesIn(dir.path()), (std::vector<std::string>{"holiday.20230815.tmp", "month.csv.0a1b2c3d.tmp",
                                                                 "notes.tarvonel.tmp", "out.csv", "report.12345678.tmp",
                                                                 "thesis.20240101.tmp"}));
}

// The temporary file is hidden, beside the target, and named so that no one
// else's file looks like one.
TEST(ReplacingFile, WritesToAHiddenTempFileOfItsOwnName) {
    TempDir dir;
    ReplacingFile file(dir / "out.csv");
    const std::vector<std::string> names = FileNamesIn(dir.path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(\.out\.csv\.tarvonel-[0-9a-f]{16}\.tmp)"))) << names[0];
    EXPECT_EQ(file.TempPath(), dir.path() / names[0]);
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

#ifndef _WIN32
// A file kept private stays private, a read-only one stays read-only.
TEST(ReplacingFile, KeepsTheModeOfTheFileItReplaces) {
    TempDir dir;
    for (const auto mode : {std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                            std::filesystem::perms::owner_read | std::filesystem::perms::group_read}) {
        WriteFile(dir / "out.csv", "old");
        std::filesystem::permissions(dir / "out.csv", mode);
        WriteFileReplacing(dir / "out.csv", "new");
        EXPECT_EQ(ReadFile(dir / "out.csv"), "new");
        EXPECT_EQ(std::filesystem::status(dir / "out.csv").permissions() & std::filesystem::perms::all, mode);
        std::filesystem::permissions(dir / "out.csv", std::filesystem::perms::owner_all);
    }
}

// A link to a file is the user's way to say where the file is: the file it leads
// to (through links of links too) is replaced, and the link stays.
TEST(ReplacingFile, ReplacesTheFileALinkLeadsToAndKeepsTheLink) {
    TempDir dir;
    std::filesystem::create_directory(dir / "elsewhere");
    WriteFile(dir / "elsewhere" / "month.csv", "old");
    std::filesystem::create_symlink("elsewhere/month.csv", dir / "first");
    std::filesystem::create_symlink("first", dir / "month.csv");
    WriteFileReplacing(dir / "month.csv", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "month.csv"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "first"));
    EXPECT_EQ(ReadFile(dir / "elsewhere" / "month.csv"), "new");
    EXPECT_EQ(FileNamesIn(dir / "elsewhere"), std::vector<std::string>{"month.csv"});
    EXPECT_EQ(FileNamesIn(dir.path()), (std::vector<std::string>{"elsewhere", "first", "month.csv"}));
}

// A link to what is no file, or to nothing, is refused; nothing is written.
TEST(ReplacingFile, RefusesALinkToNoFile) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("fifo", dir / "to-fifo.csv");
    std::filesystem::create_symlink("missing.csv", dir / "to-nothing.csv");
    EXPECT_EQ(ErrorOf([&] { WriteFileReplacing(dir / "to-fifo.csv", "x"); }),
              "Will not write \"" + (dir / "to-fifo.csv").string() + "\": it is not a regular file");
    EXPECT_EQ(ErrorOf([&] { WriteFileReplacing(dir / "to-nothing.csv", "x"); }),
              "Will not write \"" + (dir / "to-nothing.csv").string() + "\": it is a link that leads to no file");
    EXPECT_EQ(FileNamesIn(dir.path()), (std::vector<std::string>{"fifo", "to-fifo.csv", "to-nothing.csv"}));
}
#endif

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
