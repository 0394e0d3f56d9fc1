#pragma once

#include <CLI/CLI.hpp>

namespace tarvonel::cli {

// Each adds one subcommand to the app; its callback runs the command and may throw
// AppError, which main reports.
void AddConvertCommand(CLI::App& app);
void AddGeodesyCommands(CLI::App& app);  // bearing, locator
void AddReferenceCommands(CLI::App& app);  // skim, cty, fetch

// Set by a command that finished but failed in a way it already reported
// (a failed download): the program then exits with 1.
void MarkFailed();
bool Failed();

}  // namespace tarvonel::cli
