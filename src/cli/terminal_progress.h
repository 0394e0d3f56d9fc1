#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tarvonel::cli {

enum class ProgressUnit { Bytes, Items };

// One moment of a long piece of work, as the bar shows it.
struct ProgressFigures {
    std::string label;
    ProgressUnit unit = ProgressUnit::Bytes;
    std::uint64_t done = 0;
    std::uint64_t total = 0;  // 0 when it is not known
    double seconds = 0;       // since the work started
};

// The bar's line for these figures, without a line end: the label, then a bar and
// the percent when the total is known, then the amount done and the rate.
//   20170717.zip [##########..........]  50%  2.5 MB of 5.0 MB  1.2 MB/s
std::string RenderProgressLine(const ProgressFigures& figures);

// A progress bar on stderr, drawn only when stderr is a terminal, so that logs and
// pipes never see it. It redraws at most ten times a second and ends its line when
// it is finished or destroyed.
class TerminalProgress {
public:
    explicit TerminalProgress(std::string label, ProgressUnit unit = ProgressUnit::Bytes);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void Update(std::uint64_t done, std::uint64_t total);
    // Draws the last figures and ends the line. Later calls do nothing.
    void Finish();

private:
    void Draw();

    ProgressFigures figures_;
    bool shown_;
    bool drawn_ = false;
    std::size_t lastWidth_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_;
};

}  // namespace tarvonel::cli
