#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace tarvonel::cli {

// Trims a typed locator and refuses one that is not a Maidenhead locator of 4, 6
// or 8 characters (TypedLocator), as a usage error.
CLI::Validator LocatorCheck();

// Refuses an empty value ("" on the command line), which would otherwise read as
// the option left out and do what the user did not ask for: "--url: an empty value
// is no value; leave the option out for its default".
CLI::Validator NonEmpty();

// --grid LOCATOR, default the shared default grid; the value is trimmed and
// checked with LocatorCheck.
CLI::Option* AddGridOption(CLI::App& command, std::string& grid);
// --data DIR, default the current folder.
CLI::Option* AddDataOption(CLI::App& command, std::string& dataFolder);

// A usage error (exit status 2) with this text, for what the parser cannot check.
[[noreturn]] void UsageError(const std::string& message);

}  // namespace tarvonel::cli
