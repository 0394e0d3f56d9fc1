#pragma once

#include <iostream>

#include "common/run_reporter.h"

namespace tarvonel::cli {

// The command line's log: every memo line on its own line of stdout; warnings on
// stderr, so they never change what a script reads from stdout.
class PrintReporter : public RunReporter {
public:
    void Log(const std::string& line) override { std::cout << line << '\n' << std::flush; }
    void Warn(const std::string& text) override { std::cerr << "warning: " << text << '\n' << std::flush; }
};

}  // namespace tarvonel::cli
