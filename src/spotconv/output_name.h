#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "spotconv/spot_query.h"
#include "spotinput/spot_input.h"

namespace tarvonel {

// The converted file's path: beside the input, its extension replaced by a space,
// the beacon call and ".csv" ("spots.csv" -> "spots QZ7RLM.csv"). Only the
// extension at the end of the file name is replaced, and the characters of the
// name and of the call that cannot stand in a file name (control characters, "/"
// and those Windows refuses) become "_": the output always lands beside the input,
// and a zip member named "a\nb.csv" gives "a_b QZ7RLM.csv". A name without an
// extension gets the suffix appended, so the input is never overwritten. On the
// heard side " heard" follows the call ("spots K1ABC heard.csv").
std::filesystem::path OutputFileName(const std::filesystem::path& input, std::string_view call,
                                     Side side = Side::Beacon);

// True when the input's name ends in " <CALL>.csv" or " <CALL> heard.csv", the call
// written as OutputFileName writes it ("HA6PX/P" as "HA6PX_P"): a file an earlier run
// for this call made, on either side, which converting again would only repeat.
bool IsConvertedFor(const SpotInput& input, std::string_view call);

}  // namespace tarvonel
