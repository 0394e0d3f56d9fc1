#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/run_reporter.h"

class QObject;

namespace tarvonel::shell {

// A reporter for work that runs off the window's thread: every call is handed, in
// order, to the window's thread, where `shown` shows it. Widgets belong to the
// thread that made them; a reading calls its reporter from its own threads.
class WindowThreadReporter : public RunReporter {
public:
    WindowThreadReporter(QObject& windowSide, RunReporter& shown) : windowSide_(windowSide), shown_(shown) {}

    void ClearLog() override;
    void Log(const std::string& line) override;
    void ShowCount(Count which, std::size_t value) override;
    void ShowProgress(int percent) override;
    void Warn(const std::string& text) override;
    void LogError(const std::string& line) override;
    void ShowTransfer(std::string_view what, std::uint64_t received, std::uint64_t expected) override;

private:
    void Hand(std::function<void()> call);

    QObject& windowSide_;
    RunReporter& shown_;
};

// Runs work on a thread of its own while the window's thread waits for it, drawing
// what the reporter hands it but taking no input; returns when work has ended and
// all it handed over is shown, and throws here what work threw.
void RunWhileTheWindowWaits(const std::function<void()>& work);

}  // namespace tarvonel::shell
