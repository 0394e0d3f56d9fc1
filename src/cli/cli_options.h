#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace tarvonel::cli {

// --grid LOCATOR, default the shared default grid; the value is trimmed before
// use, like the window's grid box.
CLI::Option* AddGridOption(CLI::App& command, std::string& grid);
// --data DIR, default the current folder.
CLI::Option* AddDataOption(CLI::App& command, std::string& dataFolder);

}  // namespace tarvonel::cli
