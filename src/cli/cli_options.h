#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace tarvonel::cli {

// Trims a typed locator and refuses one that is not a Maidenhead locator of 4, 6
// or 8 characters (TypedLocator), as a usage error.
CLI::Validator LocatorCheck();

// Refuses an empty value ("" on the command line), which would otherwise read as
// the option left out: "--url: an empty value is no value; leave the option out
// for its default".
CLI::Validator NotEmpty();

// --grid LOCATOR, default the shared default grid; the value is trimmed and
// checked with LocatorCheck.
CLI::Option* AddGridOption(CLI::App& command, std::string& grid);
// --data DIR, default the current folder.
CLI::Option* AddDataOption(CLI::App& command, std::string& dataFolder);

}  // namespace tarvonel::cli
