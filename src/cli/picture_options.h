#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "common/defaults.h"
#include "drawing/picture_files.h"
#include "spot_options.h"
#include "spotinput/spot_input.h"

namespace tarvonel::cli {

// What the commands that print a table of spots and may draw it share: the spots
// to read and the pictures to write.
struct PictureOptions : SpotOptions {
    std::string pngFile;
    std::string svgFile;
    std::string size = std::to_string(defaults::kPictureSize);
    int smallestSize = defaults::kSmallestPicture;  // the command's own, set before AddPictureOptions
};

// The spot options (`calls` calls to a side) and --png, --svg, --size.
void AddPictureOptions(CLI::App& command, PictureOptions& options, int calls = 1);

// A whole number option, or a usage error with `message`.
int WholeNumber(const std::string& text, const std::string& message);

// --sector S: S divides 360 (or, where allowed, 0 for none); a usage error otherwise.
int SectorOption(const std::string& text, bool noneAllowed);

// The pictures asked for, checked: a size from the command's smallest to 8000 pixels, two different
// files. A usage error otherwise; in a build without pictures, asking for one
// raises "This build draws no pictures".
PictureFiles FilesOf(const PictureOptions& options);

// The inputs of a reading and its setup, warnings printed to stderr.
struct SpotReading {
    std::vector<SpotInput> inputs;
    RoadSetup setup;
};

// Checks the spot options, lists the inputs and refuses, before anything is read,
// a picture that would land on one of them.
SpotReading PrepareReading(const SpotOptions& options, const PictureFiles& files);

// The drawing module's entries. Qt is loaded only when a picture is asked for: a
// table alone never needs it.
const DrawingEntries& Drawing();

}  // namespace tarvonel::cli
