#pragma once

#include "common/run_reporter.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace tarvonel::shell {

// Where a command's log, counts and progress appear in the window.
struct ReportTargets {
    QPlainTextEdit* memo;
    QLabel* skimLines;
    QLabel* spotLines;
    QLabel* matches;
    QLabel* vkLines;
    QLabel* countryLines;
    QProgressBar* progress;
};

// Shows a running command in the window. Commands run on the window's thread
// and hold it, so every change is repainted at once rather than left to the
// event loop, which will not run until the command ends.
class FormReporter : public RunReporter {
public:
    explicit FormReporter(const ReportTargets& targets) : targets_(targets) {}

    void ClearLog() override;
    void Log(const std::string& line) override;
    void ShowCount(Count which, std::size_t value) override;
    void ShowProgress(int percent) override;
    void Warn(const std::string& text) override;
    // The bar follows a download whose size the server announced.
    void ShowTransfer(std::string_view what, std::uint64_t received, std::uint64_t expected) override;

private:
    QLabel* LabelFor(Count which) const;

    ReportTargets targets_;
};

}  // namespace tarvonel::shell
