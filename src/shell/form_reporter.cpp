#include "form_reporter.h"

#include <string_view>

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "common/text_rules.h"
#include "text_bridge.h"

namespace tarvonel::shell {

namespace {

// How the core's download commands word a failed transfer.
constexpr std::string_view kDownloadFailed = "Download failed: ";

}  // namespace

void ShowInOneLine(QLabel* label, const QString& text) {
    label->setProperty("fullText", text);
    const QString line = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    label->setText(label->fontMetrics().elidedText(line, Qt::ElideMiddle, label->width()));
    label->setToolTip(label->text() == line ? QString() : text);
}

void FormReporter::ClearLog() {
    targets_.memo->clear();
    targets_.memo->repaint();
    ShowStatus(std::string());
}

void FormReporter::ShowStatus(const std::string& line) {
    if (!targets_.status) return;
    ShowInOneLine(targets_.status, FromText(line));
    targets_.status->repaint();
}

void FormReporter::Log(const std::string& line) {
    const bool failed = BeginsWith(line, kDownloadFailed);
    if (failed) {
        lastFailure_ = line;
        ShowStatus(line);
    }
    Append(line, failed);
}

void FormReporter::Warn(const std::string& text) {
    ShowStatus("warning: " + text);
    Append("warning: " + text, true);
}

void FormReporter::LogFailure(const std::string& line) {
    lastFailure_ = line;
    ShowStatus(line);
    Append(line, true);
}

void FormReporter::Append(const std::string& line, bool problem) {
    QPlainTextEdit& memo = *targets_.memo;
    memo.appendPlainText(FromText(line));
    // Every line gets its colour set: a new line would otherwise take on the
    // colour of the one before it.
    QTextCursor added(memo.document()->lastBlock());
    added.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    if (problem) format.setForeground(kProblemColour);
    added.setCharFormat(format);
    // The newest line is the one to read, wherever the user had scrolled to. The
    // memo shows its scroll bar through a queued call, which the event loop would
    // deliver only after the command: it is delivered now.
    QCoreApplication::sendPostedEvents(&memo, QEvent::MetaCall);
    memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
    memo.repaint();
}

void FormReporter::ShowCount(Count which, std::size_t value) {
    QLabel* label = LabelFor(which);
    label->setText(QString::number(value));
    // Labels size themselves to their text, as they were laid out to.
    label->adjustSize();
    label->repaint();
}

void FormReporter::ShowProgress(int percent) {
    targets_.progress->setValue(percent);
    targets_.progress->repaint();
}

void FormReporter::ShowTransfer(std::string_view, std::uint64_t received, std::uint64_t expected) {
    if (expected == 0) return;
    const std::uint64_t shown = received < expected ? received : expected;
    const int percent = static_cast<int>(shown * 100 / expected);
    if (percent != targets_.progress->value()) ShowProgress(percent);
}

QLabel* FormReporter::LabelFor(Count which) const {
    switch (which) {
        case Count::SkimLines: return targets_.skimLines;
        case Count::SpotLines: return targets_.spotLines;
        case Count::Matches: return targets_.matches;
        case Count::VkLines: return targets_.vkLines;
        case Count::CountryLines: return targets_.countryLines;
    }
    return targets_.matches;
}

}  // namespace tarvonel::shell
