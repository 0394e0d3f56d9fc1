/*
 * Checks what the table-and-picture commands have in common and prepares their reading.
 * AddPictureOptions binds the texts, FilesOf turns them into paths and a size, and PrepareReading
 * lists the inputs and compares them with those paths, so FilesOf has to run first. WholeNumber
 * and SectorOption turn number texts into values or usage errors.
 */
#include "picture_options.h"

#include <charconv>

#include "analysis/rose_table.h"
#include "analysis/tally_reading.h"
#include "cli_options.h"
#include "common/app_error.h"
#include "common/loadable_module.h"
#include "common/path_text.h"
#include "print_reporter.h"
#include "spotconv/earlier_output.h"
#include "spotconv/write_targets.h"

namespace tarvonel::cli {

void AddPictureOptions(CLI::App& command, PictureOptions& options, int calls) {
    AddSpotOptions(command, options, calls);
    command.add_option("--png", options.pngFile, "Also draw the picture as a PNG image")->check(NonEmpty());
    command.add_option("--svg", options.svgFile, "Also draw the picture as an SVG image")->check(NonEmpty());
    command
        .add_option("--size", options.size,
                    "Picture size in pixels: its longer side, " + std::to_string(options.smallestSize) + " to " +
                        std::to_string(defaults::kLargestPicture))
        ->capture_default_str();
}

int WholeNumber(const std::string& text, const std::string& message) {
    int value = 0;
    // Only a text that is a number from end to end passes: "12x", " 12" and "+12" are refused, and
    // so is a number too large for an int. "-5" does pass, so callers check the range themselves.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) UsageError(message);
    return value;
}

int SectorOption(const std::string& text, bool noneAllowed) {
    const std::string message = "Sector size must divide 360 (got " + text + ")";
    const int sector = WholeNumber(text, message);
    // 0 divides nothing, so "no sectors" has to leave before the divisor check.
    if (noneAllowed && sector == 0) return 0;
    try {
        CheckSectorDegrees(sector);
    } catch (const AppError& e) {
        // Raised again as a usage error, since the mistake lies in the option and not in the run.
        UsageError(e.what());
    }
    return sector;
}

PictureFiles FilesOf(const PictureOptions& options) {
    const std::string message = "The picture size must be " + std::to_string(options.smallestSize) + " to " +
                                std::to_string(defaults::kLargestPicture) + " pixels (got " + options.size + ")";
    const int size = WholeNumber(options.size, message);
    if (size < options.smallestSize || size > defaults::kLargestPicture) UsageError(message);
    // Two empty names are equal too, but mean that no picture is wanted, hence the first test.
    if (!options.pngFile.empty() && options.pngFile == options.svgFile) {
        UsageError("--png and --svg name the same file, \"" + options.pngFile + "\": the second would replace the first");
    }
    PictureFiles files{PathFromText(options.pngFile), PathFromText(options.svgFile), size};
#if !TARVONEL_PICTURES
    // Raised only when a picture is asked for, so a build without pictures still prints its
    // tables.
    if (files.Any()) throw AppError("This build draws no pictures (--png, --svg): it was built without Qt");
#endif
    return files;
}

SpotReading PrepareReading(const SpotOptions& options, const PictureFiles& files) {
    // Comes first because Calls() and Setup() below rely on options that have been found sound.
    CheckSpotOptions(options);
    // An earlier output is never read as spots: it is left out, and stderr says which and why.
    SpotReading reading{WithoutEarlierOutputs(ExpandSpotInputs(options.Files()), options.Calls(),
                                              [](const std::string& line) { PrintReporter().Warn(line); }),
                        options.Setup()};
    // Compares against the expanded list, so the check covers the files that will really be read.
    CheckWriteTargets(reading.inputs, {files.png, files.svg}, reading.setup.dataFolder);
    // Setup() does not fill in this handler, so it is attached here, before the reading begins.
    reading.setup.warn = [](const std::string& text) { PrintReporter().Warn(text); };
    return reading;
}

const DrawingEntries& Drawing() { return ModuleEntries<DrawingEntries>(kDrawingModule, kDrawingEntriesSymbol); }

}  // namespace tarvonel::cli
