/*
 * Turns the date in a spot line into day/month/year form and puts it back wherever the same text
 * stands in that line. RewriteSpotDate takes the date from comma field 11, RewriteDate picks the
 * layout by length alone, and ReplaceIgnoringCase swaps the old text for the new. Separators and
 * digits are not checked, and a date of another length comes back as it was.
 */
#include "date_rewrite.h"

#include <algorithm>

#include "common/extract_field.h"
#include "common/text_rules.h"

namespace tarvonel {

namespace {

constexpr std::string_view kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::string_view kMonthNumbers[12] = {"01", "02", "03", "04", "05", "06",
                                                "07", "08", "09", "10", "11", "12"};

// An abbreviation not in the table comes back in upper case instead of failing, so "17-Xyz-17"
// gives "17/XYZ/2017".
std::string MonthNumber(std::string_view abbreviation) {
    const std::string upper = AsciiUpper(abbreviation);
    for (int i = 0; i < 12; ++i) {
        if (upper == kMonths[i]) return std::string(kMonthNumbers[i]);
    }
    return upper;
}

// Characters `first` to `last` of a date, counted from 1.
std::string_view Chars(std::string_view date, std::size_t first, std::size_t last) {
    // substr throws when `first` - 1 is past the end, so callers settle the date's length first.
    return date.substr(first - 1, last - first + 1);
}

std::string YearFirst(std::string_view date) {
    std::string out(Chars(date, 9, 10));
    out += '/';
    out += Chars(date, 6, 7);
    out += '/';
    out += Chars(date, 1, 4);
    return out;
}

}  // namespace

std::string RewriteDate(std::string_view date) {
    std::string rewritten;
    switch (date.size()) {
        // "17-Jul-17" becomes "17/07/2017": the century is always 20.
        case 9:
            rewritten = std::string(Chars(date, 1, 2)) + "/" + MonthNumber(Chars(date, 4, 6)) + "/20" +
                        std::string(Chars(date, 8, 9));
            break;
        case 10:
            rewritten = YearFirst(date);
            break;
        // "2017-07-20 12:34:56" becomes "20/07/2017 12:34:56"; were field 2 empty, the Trim below
        // would drop the space left at the end.
        case 19:
            rewritten = YearFirst(date) + " " + ExtractField(date, ' ', 2);
            break;
        default:
            return std::string(date);
    }
    return std::string(Trim(rewritten));
}

std::string ReplaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would match without moving `copied` on, and the loop below would never end.
    if (from.empty() || from.size() > text.size()) return std::string(text);
    // Only letters fold, so a text without one (every numeric date) is found by the
    // plain search, which is several times faster.
    const bool folds = std::any_of(from.begin(), from.end(), [](char c) { return AsciiLower(c) != AsciiUpper(c); });
    const char first = AsciiLower(from[0]);
    auto find = [&](std::size_t i) {
        if (!folds) return text.find(from, i);
        for (; i + from.size() <= text.size(); ++i) {
            if (AsciiLower(text[i]) == first && CompareIgnoringCase(text.substr(i, from.size()), from) == 0) return i;
        }
        return std::string_view::npos;
    };
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t copied = 0;  // text before this is in out already
    // The search runs over `text`, not `out`, and resumes after each match, so inserted text is
    // never matched again.
    for (std::size_t at = find(0); at != std::string_view::npos; at = find(copied)) {
        out += text.substr(copied, at - copied);
        out += to;
        copied = at + from.size();
    }
    out += text.substr(copied);
    return out;
}

std::string RewriteSpotDate(std::string_view line) {
    const std::string_view date = ExtractFieldView(line, ',', 11);
    // `date` is a view into `line`, which stays unchanged while the result is built apart; an
    // empty field leaves the line as it was.
    return ReplaceIgnoringCase(line, date, RewriteDate(date));
}

}  // namespace tarvonel
