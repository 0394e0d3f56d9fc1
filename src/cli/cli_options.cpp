/*
 * Holds the option checks and shared options of the subcommands. A check returns an error text,
 * which CLI11 reports as a failure of that option, and an empty text when the value passes.
 */
#include "cli_options.h"

#include "common/app_error.h"
#include "common/defaults.h"
#include "geodesy/typed_locator.h"

namespace tarvonel::cli {

CLI::Validator LocatorCheck() {
    return CLI::Validator(
        [](std::string& text) {
            try {
                // Used through transform, this replaces the typed value by the one TypedLocator
                // returns.
                text = TypedLocator(text);
            } catch (const AppError& e) {
                return std::string(e.what());
            }
            return std::string();
        },
        "LOCATOR");
}

CLI::Validator NonEmpty() {
    return CLI::Validator(
        [](std::string& text) {
            return text.empty() ? std::string("an empty value is no value; leave the option out for its default")
                                : std::string();
        },
        "");
}

CLI::Option* AddGridOption(CLI::App& command, std::string& grid) {
    // Set before the option is added, because capture_default_str reads the variable's value at
    // that moment for the help.
    grid = defaults::kGrid;
    return command.add_option("--grid", grid, "Reference Maidenhead locator, e.g. --grid JO01")
        ->capture_default_str()
        ->transform(LocatorCheck());
}

CLI::Option* AddDataOption(CLI::App& command, std::string& dataFolder) {
    dataFolder = ".";
    return command
        .add_option("--data", dataFolder,
                    "Data folder holding skim.txt, ctybasic.txt and the raw lists, e.g. --data ~/rbn")
        ->capture_default_str();
}

// ValidationError is one of CLI11's parse errors, so it can be handled along with the parser's
// own.
void UsageError(const std::string& message) { throw CLI::ValidationError(message); }

}  // namespace tarvonel::cli
