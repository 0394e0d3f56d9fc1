#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "common/app_error.h"

namespace tarvonel {

// skimmers.txt holds no line that begins with "callsign".
AppError NoSkimmerHeader(const std::filesystem::path& skimmersFile);

// Lines follow the header of skimmers.txt, but none of them holds a TAB.
AppError NoTabSeparatedSkimmerRows(const std::filesystem::path& skimmersFile);

// `error`, raised by a line of basicVKinfo.txt, with the file and line named after it.
AppError InVkInfoLine(const AppError& error, std::size_t lineNumber, const std::filesystem::path& vkFile);

// How the errors of cty.dat name the file: its full path, or for a download's
// body, which is no file of the user's yet, "the cty.dat sent".
std::string ShownPath(const std::filesystem::path& file);

// cty.dat holds an empty line; lineNumber counts from 1.
AppError EmptyCtyLine(std::size_t lineNumber, const std::string& ctyFile);

// A line of cty.dat holds a control character other than TAB (its code given).
AppError ControlCharacterInCty(unsigned code, std::size_t lineNumber, const std::string& ctyFile);

// A line of cty.dat that begins a new entity lacks the 8 ":"-separated fields.
AppError NotACtyHeader(std::size_t lineNumber, const std::string& ctyFile);

// cty.dat names no entity at all.
AppError NoCtyEntity(const std::string& ctyFile);

// The alias list that begins on lineNumber reaches the end of cty.dat without its ";".
AppError CutCtyAliasList(std::size_t lineNumber, const std::string& ctyFile);

// A file read line by line (cty.dat, calls.txt) ends its lines with a lone CR, which
// that reading does not take as a line end: the whole file would be one line.
AppError LoneCrLineEnds(const std::string& file);

}  // namespace tarvonel
