#include "form_reporter.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "text_bridge.h"

namespace tarvonel::shell {

void FormReporter::ClearLog() {
    targets_.memo->clear();
    targets_.memo->repaint();
}

void FormReporter::Log(const std::string& line) {
    targets_.memo->appendPlainText(FromText(line));
    targets_.memo->repaint();
}

void FormReporter::Warn(const std::string& text) { Log("warning: " + text); }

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
