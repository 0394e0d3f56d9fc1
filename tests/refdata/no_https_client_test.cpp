// A build without libcurl still runs the fetch commands; they say why nothing came.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "refdata/reference_commands.h"
#include "recording_reporter.h"
#include "test_support.h"

namespace tarvonel {
namespace {

// Runs the calls.txt download through a transport that cannot fetch, in a folder that already
// holds a copy, then checks the false return, the two reported lines and what the folder holds
// afterwards.
TEST(DownloadCommand, WithoutAnHttpsClientSaysSoAndKeepsTheFile) {
    const std::string earlierCopy = "earlier copy\r\n";
    test::TempDir dir;
    test::WriteFile(dir / "calls.txt", earlierCopy);
    test::RecordingReporter reporter;
    EXPECT_FALSE(RunDownloadCommand(NoHttpsTransport(), ReferenceFile::Calls, ReferenceHosts{},
                                    "https://example.invalid/calls.txt", dir.path(), {}, reporter));
    EXPECT_EQ(reporter.log, (std::vector<std::string>{"Starting calls.txt download",
                                                      "Download failed: this build has no HTTPS client"}));
    EXPECT_EQ(test::ReadFile(dir / "calls.txt"), earlierCopy);
    std::vector<std::filesystem::path> left;
    // The whole folder is listed, so a partial or temporary file left beside calls.txt fails the
    // test too; directory order is unspecified, which does not matter while a single name is
    // expected.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::filesystem::path>{"calls.txt"});
}

}  // namespace
}  // namespace tarvonel
