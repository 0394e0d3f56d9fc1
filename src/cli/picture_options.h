#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "common/defaults.h"
#include "drawing/picture_files.h"
#include "spot_options.h"

namespace tarvonel::cli {

// What the picture commands share: the spots to read and the pictures to write.
struct PictureOptions : SpotOptions {
    std::string pngFile;
    std::string svgFile;
    std::string size = std::to_string(defaults::kPictureSize);
};

// The spot options with --png, --svg and --size.
void AddPictureOptions(CLI::App& command, PictureOptions& options);

// A whole number option, or a usage error with `message`.
int WholeNumber(const std::string& text, const std::string& message);

// --sector S: S divides 360 (or, where allowed, 0 for none); a usage error otherwise.
int SectorOption(const std::string& text, bool noneAllowed);

// The pictures asked for, checked: a size of 200 to 8000 pixels, two different
// files. A usage error otherwise; in a build without pictures, asking for one
// raises "This build draws no pictures".
PictureFiles FilesOf(const PictureOptions& options);

// The inputs of the spot options, after CheckSpotOptions and a check that no
// picture would land on one of them.
std::vector<SpotInput> CheckedInputs(const SpotOptions& options, const PictureFiles& files);

// The road's setup of the spot options, its warnings on stderr.
RoadSetup WarningSetup(const SpotOptions& options);

// The drawing module's entries. Qt is loaded only when a picture is asked for: a
// table alone never needs it.
const DrawingEntries& Drawing();

}  // namespace tarvonel::cli
