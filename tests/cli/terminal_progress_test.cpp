/*
 * Checks the text of a progress line against fixed figures: name, unit, amount done, total and
 * seconds passed. Each row of the table runs as a test of its own, with no terminal or clock
 * needed.
 */
#include "terminal_progress.h"

#include <gtest/gtest.h>

namespace tarvonel::cli {
namespace {

struct LineCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    ProgressFigures figures;
    const char* line;
};

class ProgressLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProgressLine, ShowsTheFigures) { EXPECT_EQ(RenderProgressLine(GetParam().figures), GetParam().line); }

// The 64-bit type lets the 3 GB row go past the range of a 32-bit int.
constexpr std::uint64_t kMiB = 1024 * 1024;

// Percentage and bar both round down: 3 of 7 is 42.8%, shown as 42%, and 8.57 of 20 marks, shown
// as 8. The rows at 0.1 and 0.2 seconds expect no rate yet.
INSTANTIATE_TEST_SUITE_P(
    RenderProgressLine, ProgressLine,
    ::testing::Values(
        LineCase{"half_a_known_download",
                 {"20170717.zip", ProgressUnit::Bytes, 5 * kMiB / 2, 5 * kMiB, 4.0},
                 "20170717.zip [##########..........]  50%  2.5 MB of 5.0 MB  640.0 KB/s"},
        LineCase{"nothing_yet", {"cty.dat", ProgressUnit::Bytes, 0, 1024, 0.0}, "cty.dat [....................]   0%  0 B of 1.0 KB"},
        LineCase{"unknown_total_shows_no_bar", {"20170717.zip", ProgressUnit::Bytes, 512, 0, 0.1}, "20170717.zip  512 B"},
        LineCase{"more_than_announced_stays_at_full",
                 {"day", ProgressUnit::Bytes, 150, 100, 0.2},
                 "day [####################] 100%  150 B of 100 B"},
        LineCase{"gigabytes", {"big", ProgressUnit::Bytes, 3 * 1024 * kMiB, 0, 2.0}, "big  3.0 GB  1.5 GB/s"},
        LineCase{"items_round_down",
                 {"convert", ProgressUnit::Items, 3, 7, 1.0},
                 "convert [########............]  42%  3 of 7 items  3 items/s"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvonel::cli
