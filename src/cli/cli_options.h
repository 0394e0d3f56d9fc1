#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace tarvonel::cli {

inline constexpr const char* kDefaultGrid = "QF55HJ";
inline constexpr const char* kDefaultBeacon = "QZ7RLM";

// --grid LOCATOR; the value is trimmed before use, like the window's grid box.
CLI::Option* AddGridOption(CLI::App& command, std::string& grid);
// --data DIR, default the current folder.
CLI::Option* AddDataOption(CLI::App& command, std::string& dataFolder);

}  // namespace tarvonel::cli
