#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/run_reporter.h"

namespace tarvonel::test {

// Keeps everything a command reports, in order.
class RecordingReporter : public RunReporter {
public:
    void ClearLog() override { log.clear(); }
    void Log(const std::string& line) override { log.push_back(line); }
    void LogError(const std::string& line) override {
        log.push_back(line);
        errors.push_back(line);
    }
    void ShowCount(Count which, std::size_t value) override { counts[which].push_back(value); }
    void ShowProgress(int percent) override { progress.push_back(percent); }
    void ShowTransfer(std::string_view what, std::uint64_t received, std::uint64_t) override {
        transferred[std::string(what)] = received;
    }

    std::size_t Last(Count which) const { return counts.at(which).back(); }

    std::vector<std::string> log;     // every line, error lines included
    std::vector<std::string> errors;  // the error lines alone
    std::map<Count, std::vector<std::size_t>> counts;
    std::vector<int> progress;
    std::map<std::string, std::uint64_t> transferred;  // the last byte count of each transfer
};

}  // namespace tarvonel::test
