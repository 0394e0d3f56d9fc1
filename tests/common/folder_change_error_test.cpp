/*
 * Checks the text FolderChangeError builds from a std::error_code. A table pairs std::errc values
 * with fixed messages, one test covers a failure that falls back to its number, and the last uses
 * an error produced by a real failed change of the working folder.
 */
#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

#include "common/app_error.h"
#include "test_support.h"

namespace tarvonel {
namespace {

struct FolderErrorCase {
    const char* name;
    std::errc error;
    const char* message;
};

class FolderChangeErrorText : public ::testing::TestWithParam<FolderErrorCase> {};

// By meaning, whatever number the run-time library gives the failure.
TEST_P(FolderChangeErrorText, NamesTheFailure) {
    EXPECT_EQ(FolderChangeError(std::make_error_code(GetParam().error)).what(), std::string(GetParam().message));
}

// Two different errors share the text "File access denied". The names become test name suffixes,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FolderChangeErrorText,
    ::testing::Values(FolderErrorCase{"missing", std::errc::no_such_file_or_directory, "File not found"},
                      FolderErrorCase{"bad_name", std::errc::invalid_argument, "Invalid filename"},
                      FolderErrorCase{"access_denied", std::errc::permission_denied, "File access denied"},
                      FolderErrorCase{"not_permitted", std::errc::operation_not_permitted, "File access denied"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FolderChangeError, OtherFailuresGiveTheirNumber) {
    const std::error_code busy = std::make_error_code(std::errc::device_or_resource_busy);
    EXPECT_EQ(FolderChangeError(busy).what(), "I/O error " + std::to_string(busy.value()));
}

// The error the system really gives for a missing folder.
TEST(FolderChangeError, OfAMissingFolderIsFileNotFound) {
    test::TempDir dir;
    std::error_code error;
    // This overload reports through error instead of throwing, and a failed change leaves the
    // process in its old folder.
    std::filesystem::current_path(dir / "missing", error);
    ASSERT_TRUE(error);
    EXPECT_STREQ(FolderChangeError(error).what(), "File not found");
}

}  // namespace
}  // namespace tarvonel
