#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvonel::test {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program as a user would, in `folder`, and collects its exit status and output.
ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder);

}  // namespace tarvonel::test
