#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "spotinput/spot_input.h"

namespace tarvonel {

// How many of a file's first lines decide whether it is a converted file.
inline constexpr std::size_t kLinesThatShowAnOutput = 5;

// True when these first lines of a file are those of a converted file, whatever its
// name and whoever made it: no header, and field 11 of every non-empty line a date
// already in day/month/year form ("17/07/2017 00:00:25", "17/7/2017"). An RBN
// file has a header, and its dates, with or without one (files before 2010), are
// "2017-07-17 00:00:25" or "17-Jul-09"; never day/month/year. The bearing a
// conversion appends is no sign: it is written only when one was found.
bool LooksConverted(const std::vector<std::string_view>& firstLines);

// Why `input` is an earlier output, never to be read as spots, or empty text when it
// is a spot file: its name ends as an output's for one of `calls` (see
// IsConvertedFor), or its first lines are a converted file's (LooksConverted). A
// pipe is judged by its name alone, since reading it would consume it. An input that
// cannot be read is left to the reading, which says why.
std::string EarlierOutputReason(const SpotInput& input, const std::vector<std::string>& calls);

// The line that says an input was skipped: "Skipped <name>: <reason>".
std::string SkippedLine(const SpotInput& input, const std::string& reason);

// The inputs that are not earlier outputs, in order; `skipped` is called with the
// line for each one left out.
template <typename Say>
std::vector<SpotInput> WithoutEarlierOutputs(std::vector<SpotInput> inputs, const std::vector<std::string>& calls,
                                             Say&& skipped) {
    std::vector<SpotInput> kept;
    for (SpotInput& input : inputs) {
        if (const std::string reason = EarlierOutputReason(input, calls); !reason.empty()) {
            skipped(SkippedLine(input, reason));
        } else {
            kept.push_back(std::move(input));
        }
    }
    return kept;
}

}  // namespace tarvonel
