#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tarvonel {

// The RBN publishes each UTC day, once it has ended, as YYYYMMDD.zip.
using Day = std::chrono::year_month_day;

// The first day of the RBN's archive.
inline constexpr Day kFirstArchiveDay{std::chrono::year{2009}, std::chrono::February, std::chrono::day{21}};

// "https://<host>/rbn_history/{date}.zip": where the archive of a host keeps its days.
std::string ArchiveUrlTemplate(std::string_view host);
// The template with every "{date}" replaced by the day as YYYYMMDD.
std::string ArchiveUrl(std::string_view urlTemplate, Day day);
// Throws AppError when the template has no "{date}" to fill in.
void CheckUrlTemplate(std::string_view urlTemplate);

std::string CompactDate(Day day);  // 20170717
std::string DashedDate(Day day);   // 2017-07-17
std::string ArchiveFileName(Day day);  // 20170717.zip

Day TodayUtc();

// The days of "DATE" or "FIRST..LAST" (dates as YYYYMMDD or YYYY-MM-DD), first to
// last. Throws AppError for a malformed date, a range that runs backwards, and any
// day the archive cannot hold: `today` or later, or before its first day.
std::vector<Day> ArchiveDays(std::string_view text, Day today);
// Throws AppError unless the archive can hold `day`.
void CheckArchiveDay(Day day, Day today);

}  // namespace tarvonel
