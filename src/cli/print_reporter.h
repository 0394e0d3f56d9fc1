#pragma once

#include <iostream>
#include <optional>

#include "common/app_error.h"
#include "common/run_reporter.h"
#include "terminal_progress.h"

namespace tarvonel::cli {

// The command line's log: every memo line on its own line of stdout, and a
// transfer's progress as a bar on the terminal, ended before the next line.
// Warnings and error lines go to stderr, so they never change what a script reads
// from stdout.
class PrintReporter : public RunReporter {
public:
    void Log(const std::string& line) override {
        bar_.reset();
        std::cout << line << '\n' << std::flush;
    }
    void Warn(const std::string& text) override {
        bar_.reset();
        std::cerr << "warning: " << text << '\n' << std::flush;
    }
    void LogError(const std::string& line) override {
        bar_.reset();
        std::cerr << WithFullStop(line) << '\n' << std::flush;
    }
    void ShowTransfer(std::string_view what, std::uint64_t received, std::uint64_t expected) override {
        if (!bar_) bar_.emplace(std::string(what));
        bar_->Update(received, expected);
    }

private:
    std::optional<TerminalProgress> bar_;
};

}  // namespace tarvonel::cli
