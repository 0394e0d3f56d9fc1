#pragma once

#include <cstddef>
#include <filesystem>

#include "common/app_error.h"

namespace tarvonel {

// skimmers.txt holds no line that begins with "callsign".
AppError NoSkimmerHeader(const std::filesystem::path& skimmersFile);

// cty.dat holds an empty line; lineNumber counts from 1.
AppError EmptyCtyLine(std::size_t lineNumber, const std::filesystem::path& ctyFile);

}  // namespace tarvonel
