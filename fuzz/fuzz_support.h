#pragma once

// What the fuzz targets share: a scratch folder for the file-based commands, the
// split of one input into several texts, and a check that stops the run loudly.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvonel::fuzz {

// A folder of this process, emptied before each input.
const std::filesystem::path& FreshScratchFolder();

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

std::string_view AsText(const std::uint8_t* data, std::size_t size);

// The parts of an input separated by lines that read "----8<----", so one input can
// carry several files or lists and the seeds stay readable. At most maxParts: the
// last part keeps any further cut lines.
std::vector<std::string_view> SplitParts(std::string_view input, std::size_t maxParts);

// Runs `action`; an AppError is a correct answer to bad input, anything else escapes
// and libFuzzer reports it.
template <typename Action>
void IgnoringAppErrors(Action action);

// Prints what went wrong and aborts, so libFuzzer saves the input.
[[noreturn]] void Fail(const std::string& what);

}  // namespace tarvonel::fuzz

#include "common/app_error.h"

template <typename Action>
void tarvonel::fuzz::IgnoringAppErrors(Action action) {
    try {
        action();
    } catch (const AppError&) {
    }
}
