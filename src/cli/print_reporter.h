#pragma once

#include <iostream>

#include "common/run_reporter.h"

namespace tarvonel::cli {

// The command line's log: every memo line on its own line of stdout.
class PrintReporter : public RunReporter {
public:
    void Log(const std::string& line) override { std::cout << line << '\n' << std::flush; }
};

}  // namespace tarvonel::cli
