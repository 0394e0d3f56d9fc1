#include "earlier_output.h"

#include <filesystem>
#include <system_error>

#include "common/extract_field.h"
#include "spotconv/output_name.h"

namespace tarvonel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Between `least` and `most` digits from `at`; advances past them.
bool Digits(std::string_view text, std::size_t& at, std::size_t least, std::size_t most) {
    std::size_t n = 0;
    while (at < text.size() && n < most && IsDigit(text[at])) ++at, ++n;
    return n >= least;
}

bool Is(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

// "17/07/2017", "17/7/2017", either followed by " 00:00:25" (or " 0:00").
bool IsDayMonthYear(std::string_view date) {
    std::size_t at = 0;
    if (!(Digits(date, at, 1, 2) && Is(date, at, '/') && Digits(date, at, 1, 2) && Is(date, at, '/') &&
          Digits(date, at, 4, 4))) {
        return false;
    }
    if (at == date.size()) return true;
    if (!(Is(date, at, ' ') && Digits(date, at, 1, 2) && Is(date, at, ':') && Digits(date, at, 2, 2))) return false;
    if (at < date.size() && !(Is(date, at, ':') && Digits(date, at, 2, 2))) return false;
    return at == date.size();
}

}  // namespace

bool LooksConverted(const std::vector<std::string_view>& firstLines) {
    bool anyLine = false;
    for (const std::string_view line : firstLines) {
        if (line.empty()) continue;
        if (!IsDayMonthYear(ExtractFieldView(line, ',', 11))) return false;
        anyLine = true;
    }
    return anyLine;
}

std::string EarlierOutputReason(const SpotInput& input, const std::vector<std::string>& calls) {
    for (const std::string& call : calls) {
        if (IsConvertedFor(input, call)) return "already converted for " + call;
    }
    std::error_code error;
    if (!input.InZip() && !std::filesystem::is_regular_file(input.file, error)) return {};
    std::vector<std::string> lines;
    try {
        const auto reader = OpenSpotLines(input);
        std::string_view line;
        while (lines.size() < kLinesThatShowAnOutput && reader->Next(line)) lines.emplace_back(line);
    } catch (const std::exception&) {
        return {};  // the reading says why
    }
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    if (!LooksConverted(views)) return {};
    return "already converted: its dates are day/month/year and it has no header, so it is no spot file";
}

std::string SkippedLine(const SpotInput& input, const std::string& reason) {
    return "Skipped " + input.Name() + ": " + reason;
}

}  // namespace tarvonel
