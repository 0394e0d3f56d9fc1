#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "spotconv/spot_query.h"
#include "spotinput/spot_input.h"

namespace tarvonel {

// The warnings of a reading of spot inputs: things the user should know that change
// nothing else.

// A spot text that a NUL ended early on line `nulLine`, or empty text when none did (0).
std::string NulWarning(std::size_t nulLine, const std::string& inputName);

// A data folder that gives no bearing at all, or empty text.
std::string NoBearingsWarning(const std::filesystem::path& dataFolder);

// An input in which no line looks like an RBN spot line (LooksLikeSpotLine).
std::string NotSpotsWarning(const SpotInput& input);

// How many lines hold each spelling of a call that equals the wanted one when
// letter case is ignored, in the field the side compares.
struct CaseSpellings {
    std::string call;  // the call as given
    std::vector<std::pair<std::string, std::size_t>> found;  // spelling and lines, most first
    Side side = Side::Beacon;  // the side whose field was compared
    std::size_t otherSide = 0;  // lines with the call, exactly, in the other side's field
    std::size_t inputs = 0;     // the inputs read
};

// "no spot of ha6px; 2,992 spots of HA6PX", or empty text when nothing was found.
std::string CaseWarning(const CaseSpellings& spellings);

// The warning of a call with no spot: its other spellings (CaseWarning) when there
// are some; else, when the call stands on the other side, which side to choose
// ("KM3T is a skimmer in 2,992 lines: choose "Skimmer hears""); else
// "no spot of ZZ9ZZZ in 1 input". Empty text when no input was read.
std::string NoSpotWarning(const CaseSpellings& spellings);

// Reads the inputs line by line, counting the lines whose call field matches `call`
// ignoring case but not exactly, up to the end of the first input that holds one
// (one input is enough to show the spelling, and a year need not be read again),
// and the lines whose other side's field is `call`.
// Raises what reading raises.
CaseSpellings CountOtherSpellings(const std::vector<SpotInput>& inputs, Side side, const std::string& call);

// True when some line of the input looks like an RBN spot line (read until one does).
bool HoldsSpotLine(const SpotInput& input);

}  // namespace tarvonel
