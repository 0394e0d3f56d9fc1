// tarvonel-cli fetch day ended by Ctrl-C or a kill while a day arrives: nothing of
// the unfinished download may stay behind. Signals are POSIX.
#ifndef _WIN32
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "https_test_server.h"
#include "run_program.h"
#include "test_pki.h"
#include "test_support.h"

namespace tarvonel {
namespace {

namespace fs = std::filesystem;
using test::FileNamesIn;
using test::TempDir;
using test::WriteFile;

// The file of the download under way in `folder` once it holds at least
// `bytes` bytes, or an empty path when the program ends or 60 seconds pass first.
fs::path WaitForDownload(const fs::path& folder, std::uintmax_t bytes, pid_t pid) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.path().filename().string().find(".tarvonel-") == std::string::npos) continue;
            if (fs::file_size(entry.path(), ec) >= bytes && !ec) return entry.path();
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

struct InterruptCase {
    const char* name;
    int signal;
    std::vector<std::string> args;
    const char* archive;   // where the days are fetched from: "{date}.zip" follows
    std::uintmax_t bytes;  // of the day that arrive before the signal
    bool earlierDay;       // 20170717.zip is there before the run
};

class CliFetchDayInterrupted : public ::testing::TestWithParam<InterruptCase> {};

TEST_P(CliFetchDayInterrupted, LeavesNoPartOfTheDownload) {
    const InterruptCase& row = GetParam();
    test::TestServer server(test::SharedTestPki().localhost, test::ServerTls::UpTo13);
    TempDir dir;
    TempDir logs;
    if (row.earlierDay) WriteFile(dir / "20170717.zip", "earlier day");
    std::vector<std::string> args{"fetch", "day"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    args.insert(args.end(), {"--data", ".", "--url", server.Url(std::string(row.archive) + "{date}.zip"), "--cacert",
                             test::SharedTestPki().caFile.string()});
    const pid_t pid = test::StartProgram(TARVONEL_CLI, args, dir.path(), logs.path());
    ASSERT_GT(pid, 0);

    const fs::path partial = WaitForDownload(dir.path(), row.bytes, pid);
    if (partial.empty()) kill(pid, SIGKILL);
    int status = 0;
    if (!partial.empty()) kill(pid, row.signal);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(partial.empty()) << "the download never started: " << test::ReadFile(logs / "err.txt");
    EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), row.signal);
    EXPECT_EQ(FileNamesIn(dir.path()), row.earlierDay ? std::vector<std::string>{"20170717.zip"}
                                                      : std::vector<std::string>{});
    if (row.earlierDay) {
        EXPECT_EQ(test::ReadFile(dir / "20170717.zip"), "earlier day");
    }
}

INSTANTIATE_TEST_SUITE_P(
    CliFetchDay, CliFetchDayInterrupted,
    ::testing::Values(InterruptCase{"ctrl_c_before_the_first_byte_of_a_range", SIGINT, {"20170717..20170719"},
                                    "/hold?day=", 0, false},
                      InterruptCase{"kill_halfway_through_a_forced_day", SIGTERM, {"20170717", "--force"},
                                    "/hold/100000?day=", 1, true}),
    test::RowName);

}  // namespace
}  // namespace tarvonel
#endif
