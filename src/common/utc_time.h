#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvonel {

// Times as whole seconds since 1970-01-01 00:00:00 UTC, days as whole days since
// then, both on the proleptic Gregorian calendar without leap seconds (as the RBN
// writes its UTC times).

inline constexpr std::int64_t kSecondsPerDay = 86400;

struct CivilDate {
    int year = 1970;
    unsigned month = 1;  // 1..12
    unsigned day = 1;    // 1..31
};

// After H. Hinnant, "chrono-Compatible Low-Level Date Algorithms"
// (days_from_civil and civil_from_days).
std::int64_t DaysFromCivil(CivilDate date);
CivilDate CivilFromDays(std::int64_t days);

// The day a time falls on (rounded down, also before 1970).
std::int64_t DayOf(std::int64_t seconds);

// Exactly "YYYY-MM-DD HH:MM:SS" naming a real date and time of day; nothing otherwise.
std::optional<std::int64_t> ParseUtcTime(std::string_view text);

std::string DayText(std::int64_t day);              // "2017-07-17"
std::string MinuteText(std::int64_t seconds);       // "2017-07-17 03:05"

}  // namespace tarvonel
