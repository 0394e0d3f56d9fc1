#pragma once

#include <string>

#include <QColor>
#include <QString>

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
    QLabel* status = nullptr;  // the last warning or failure, in one line
};

// Shows `text` in `label` in one line, cut in the middle to the label's width when
// longer; the whole text is the tooltip. The label keeps the whole text (the
// "fullText" property) to cut it again at another width.
void ShowInOneLine(QLabel* label, const QString& text);

// The colour of the log lines that tell of a failure or a warning.
inline const QColor kProblemColour{176, 0, 0};

// Shows a running command in the window. Commands run on the window's thread
// and hold it, so every change is repainted at once rather than left to the
// event loop, which will not run until the command ends.
//
// The log always shows its last line. Warnings and failures stand out in red:
// warnings come through Warn, failures of the core's commands as log lines that
// begin "Download failed: ", and the window's own through LogFailure. Each of them
// is also repeated in the status line, which stays in view however long the log.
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

    // A failure the window found itself.
    void LogFailure(const std::string& line);
    // The last failure line this reporter logged; empty when there was none.
    const std::string& LastFailure() const { return lastFailure_; }

private:
    QLabel* LabelFor(Count which) const;
    void ShowStatus(const std::string& line);
    void Append(const std::string& line, bool problem);

    ReportTargets targets_;
    std::string lastFailure_;
};

}  // namespace tarvonel::shell
