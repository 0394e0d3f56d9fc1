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

// A command line the program must refuse, named for the test's report, and the
// error text it must give (how much of it, each test says).
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

// Runs a program as a user would, in `folder`, and collects its exit status and output.
ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& folder);

#ifndef _WIN32
// Starts the program in `folder` without waiting for it, for a test that signals it
// while it runs; its output goes to out.txt and err.txt in `logs`. The process id.
int StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& folder, const std::filesystem::path& logs);
#endif

}  // namespace tarvonel::test
