/*
 * Turns a user's date text into a list of archive days, and a day into the file name and URL it is
 * fetched by. ArchiveDays parses the text and tests it against a `today` the caller passes in, so
 * the checks don't read the clock themselves. Nothing here keeps state; bad input leaves as an
 * AppError whose text quotes the value at fault.
 */
#include "archive_day.h"

#include <cstdio>

#include "common/app_error.h"
#include "common/text_rules.h"

namespace tarvonel {

namespace {

namespace chr = std::chrono;

constexpr std::string_view kDatePlaceholder = "{date}";
constexpr std::string_view kRangeMark = "..";

// True for empty text too, so ParseDate tests the length as well.
bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Expects digits alone: any other character would be added in as a wrong value. ParseDate runs
// AllDigits first.
int Number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    return value;
}

AppError NotADate(std::string_view text) {
    return AppError("'" + std::string(text) + "' is not a date: write YYYYMMDD or YYYY-MM-DD");
}

// YYYYMMDD or YYYY-MM-DD, and a day the calendar has.
Day ParseDate(std::string_view text) {
    std::string digits;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        digits = std::string(text.substr(0, 4)) + std::string(text.substr(5, 2)) + std::string(text.substr(8, 2));
    } else if (text.size() == 8) {
        digits = std::string(text);
    }
    // Text of neither shape leaves `digits` empty and fails here: "2017-7-17" has 9 characters.
    if (digits.size() != 8 || !AllDigits(digits)) throw NotADate(text);
    const Day day{chr::year{Number(digits.substr(0, 4))},
                  chr::month{static_cast<unsigned>(Number(digits.substr(4, 2)))},
                  chr::day{static_cast<unsigned>(Number(digits.substr(6, 2)))}};
    // Eight digits can still name no day: 20230229 stops here.
    if (!day.ok()) throw NotADate(text);
    return day;
}

}  // namespace

std::string ArchiveUrlTemplate(std::string_view host) {
    return "https://" + std::string(host) + "/rbn_history/" + std::string(kDatePlaceholder) + ".zip";
}

std::string ArchiveUrl(std::string_view urlTemplate, Day day) {
    const std::string date = CompactDate(day);
    std::string url;
    std::size_t start = 0;
    // The search resumes behind each placeholder, and the text between is copied as it is. A
    // template without one comes back unchanged, the same URL for every day, which is what
    // CheckUrlTemplate guards against.
    for (std::size_t at = urlTemplate.find(kDatePlaceholder); at != std::string_view::npos;
         at = urlTemplate.find(kDatePlaceholder, start)) {
        url.append(urlTemplate.substr(start, at - start)).append(date);
        start = at + kDatePlaceholder.size();
    }
    return url.append(urlTemplate.substr(start));
}

void CheckUrlTemplate(std::string_view urlTemplate) {
    if (urlTemplate.find(kDatePlaceholder) == std::string_view::npos) {
        throw AppError("The URL " + std::string(urlTemplate) + " has no {date} for the day to fetch");
    }
}

std::string CompactDate(Day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

std::string DashedDate(Day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

std::string ArchiveFileName(Day day) { return CompactDate(day) + ".zip"; }

Day TodayUtc() { return Day{chr::floor<chr::days>(chr::system_clock::now())}; }

void CheckArchiveDay(Day day, Day today) {
    // `today` itself is refused: on 20170718 the latest day accepted is 20170717.
    if (chr::sys_days{day} >= chr::sys_days{today}) {
        throw AppError("The RBN has no archive for " + DashedDate(day) +
                       " yet: it publishes a day only after the day has ended (UTC)");
    }
    if (chr::sys_days{day} < chr::sys_days{kFirstArchiveDay}) {
        throw AppError("The RBN has no archive for " + DashedDate(day) + ": its archive starts on " +
                       DashedDate(kFirstArchiveDay));
    }
}

std::vector<Day> ArchiveDays(std::string_view text, Day today) {
    text = Trim(text);
    const std::size_t mark = text.find(kRangeMark);
    // Blanks beside the ".." are not trimmed: "20170717 " has 9 characters and is refused.
    const Day first = ParseDate(mark == std::string_view::npos ? text : text.substr(0, mark));
    const Day last = mark == std::string_view::npos ? first : ParseDate(text.substr(mark + kRangeMark.size()));
    if (chr::sys_days{last} < chr::sys_days{first}) {
        throw AppError("The range " + std::string(text) + " ends before it starts");
    }
    // With the order settled, checking both ends covers the days between, and it bounds the list
    // before the loop fills it.
    CheckArchiveDay(first, today);
    CheckArchiveDay(last, today);
    std::vector<Day> days;
    // Counting in sys_days carries over month ends: 20170731 is followed by 20170801. A single
    // date gives a list of one.
    for (chr::sys_days day{first}; day <= chr::sys_days{last}; day += chr::days{1}) days.emplace_back(day);
    return days;
}

}  // namespace tarvonel
