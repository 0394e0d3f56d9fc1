#pragma once

#include <CLI/CLI.hpp>

namespace tarvonel::cli {

// Exit statuses of tarvonel-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the command failed (its error or memo says why)
inline constexpr int kExitUsage = 2;    // the command line itself is wrong

// Each adds one subcommand to the app. Its callback gathers the options into the
// command's own options struct and calls the command's run function, whose exit
// status lands in `exitCode`; a run function may also throw AppError, which main
// reports.
void AddConvertCommand(CLI::App& app, int& exitCode);
void AddBearingCommand(CLI::App& app, int& exitCode);
void AddLocatorCommand(CLI::App& app, int& exitCode);
void AddSkimCommand(CLI::App& app, int& exitCode);
void AddCtyCommand(CLI::App& app, int& exitCode);
void AddFetchCommand(CLI::App& app, int& exitCode);
void AddRoseCommand(CLI::App& app, int& exitCode);
void AddMapCommand(CLI::App& app, int& exitCode);
void AddHoursCommand(CLI::App& app, int& exitCode);
void AddTimelineCommand(CLI::App& app, int& exitCode);
void AddCompareCommand(CLI::App& app, int& exitCode);
void AddLiveCommand(CLI::App& app, int& exitCode);
void AddRecordCommand(CLI::App& app, int& exitCode);

}  // namespace tarvonel::cli
