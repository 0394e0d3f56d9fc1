/*
 * Draws one progress line on stderr and redraws it in place. Update stores the newest figures and,
 * when a redraw is due, calls Draw, which adds the elapsed seconds, gets the text from
 * RenderProgressLine and writes it after a carriage return. Finish draws a last time, ends the
 * line and turns further drawing off.
 */
#include "terminal_progress.h"

#include <cstdio>
#include <utility>

#include "common/platform_file.h"

namespace tarvonel::cli {

namespace {

constexpr int kBarWidth = 20;
// Ten redraws a second look smooth and cost nothing next to the work itself.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

std::string Printed(const char* format, double value, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, format, value, unit);
    return text;
}

// 1023 B, 1.0 KB, 12.3 MB: binary steps, one decimal above bytes.
std::string Amount(double value, ProgressUnit unit) {
    if (unit == ProgressUnit::Items) return Printed("%.0f%s", value, "");
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
    if (value < 1024) return Printed("%.0f %s", value, "B");
    int step = 0;
    // This first division already reaches KB, so step 0 stands for KB: 2621440 bytes become 2560,
    // then 2.5 at step 1, "2.5 MB". Past TB the number just keeps growing.
    value /= 1024;
    while (value >= 1024 && step < 3) {
        value /= 1024;
        ++step;
    }
    return Printed("%.1f %s", value, kUnits[step]);
}

std::string Bar(std::uint64_t done, std::uint64_t total) {
    const std::uint64_t clamped = done < total ? done : total;
    // total must not be 0, which RenderProgressLine checks first. 5 of 8 gives 5 * 20 / 8 = 12
    // marks and 8 dots; the clamp keeps the dot count from falling below 0.
    const int filled = static_cast<int>(clamped * kBarWidth / total);
    std::string bar(1, '[');
    bar.append(filled, '#').append(kBarWidth - filled, '.').push_back(']');
    return bar;
}

}  // namespace

std::string RenderProgressLine(const ProgressFigures& f) {
    const bool items = f.unit == ProgressUnit::Items;
    std::string line = f.label;
    if (f.total > 0) {
        const std::uint64_t clamped = f.done < f.total ? f.done : f.total;
        char percent[8];
        // Rounded down, so 100% shows only once done reaches total: 999 of 1000 gives 99%.
        std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(clamped * 100 / f.total));
        line.append(" ").append(Bar(f.done, f.total)).append(" ").append(percent);
    }
    line.append("  ").append(Amount(static_cast<double>(f.done), f.unit));
    if (f.total > 0) line.append(" of ").append(Amount(static_cast<double>(f.total), f.unit));
    if (items) line += " items";
    // A rate over the first moments says nothing.
    if (f.seconds >= 0.5) {
        const double rate = static_cast<double>(f.done) / f.seconds;
        line.append("  ").append(Amount(rate, f.unit)).append(items ? " items/s" : "/s");
    }
    return line;
}

TerminalProgress::TerminalProgress(std::string label, ProgressUnit unit)
    : shown_(StderrIsTerminal()), start_(std::chrono::steady_clock::now()) {
    figures_.label = std::move(label);
    figures_.unit = unit;
}

TerminalProgress::~TerminalProgress() { Finish(); }

void TerminalProgress::Update(std::uint64_t done, std::uint64_t total) {
    figures_.done = done;
    figures_.total = total;
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // A skipped redraw still leaves its figures stored for the next one or for Finish. drawn_ lets
    // the first update through, before lastDraw_ holds a real time.
    if (drawn_ && now - lastDraw_ < kRedrawInterval) return;
    lastDraw_ = now;
    Draw();
}

void TerminalProgress::Finish() {
    if (!shown_) return;
    Draw();
    std::fputc('\n', stderr);
    std::fflush(stderr);
    shown_ = false;
}

void TerminalProgress::Draw() {
    figures_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::string line = RenderProgressLine(figures_);
    // Measured before the padding: 40 characters after 44 get 4 blanks, and the next line is
    // compared with 40.
    const std::size_t width = line.size();
    // Blanks over the rest of a longer earlier line; no escape codes, so every console shows it.
    if (width < lastWidth_) line.append(lastWidth_ - width, ' ');
    lastWidth_ = width;
    std::fputc('\r', stderr);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

}  // namespace tarvonel::cli
