#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace tarvonel::cli {

// Trims a typed locator and refuses one that is not a Maidenhead locator of 4, 6
// or 8 characters (TypedLocator), as a usage error.
CLI::Validator LocatorCheck();

// --grid LOCATOR, default the shared default grid; the value is trimmed and
// checked with LocatorCheck.
CLI::Option* AddGridOption(CLI::App& command, std::string& grid);
// --data DIR, default the current folder.
CLI::Option* AddDataOption(CLI::App& command, std::string& dataFolder);

// Refuses an empty value ("--merge ''"): taking it as "not given" would do something
// the user did not ask for.
CLI::Validator NonEmpty();

// A usage error (exit status 2) with this text, for what the parser cannot check.
[[noreturn]] void UsageError(const std::string& message);

}  // namespace tarvonel::cli
