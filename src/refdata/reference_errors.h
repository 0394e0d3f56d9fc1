#pragma once

#include <cstddef>
#include <filesystem>

#include "common/app_error.h"

namespace tarvonel {

// skimmers.txt holds no line that begins with "callsign".
AppError NoSkimmerHeader(const std::filesystem::path& skimmersFile);

// Lines follow the header of skimmers.txt, but none of them holds a TAB.
AppError NoTabSeparatedSkimmerRows(const std::filesystem::path& skimmersFile);

// `error`, raised by a line of basicVKinfo.txt, with the file and line named after it.
AppError InVkInfoLine(const AppError& error, std::size_t lineNumber, const std::filesystem::path& vkFile);

// cty.dat holds an empty line; lineNumber counts from 1.
AppError EmptyCtyLine(std::size_t lineNumber, const std::filesystem::path& ctyFile);

// A line of cty.dat holds a control character other than TAB (its code given).
AppError ControlCharacterInCty(unsigned code, std::size_t lineNumber, const std::filesystem::path& ctyFile);

// A line of cty.dat that begins a new entity lacks the 8 ":"-separated fields.
AppError NotACtyHeader(std::size_t lineNumber, const std::filesystem::path& ctyFile);

// cty.dat names no entity at all.
AppError NoCtyEntity(const std::filesystem::path& ctyFile);

}  // namespace tarvonel
