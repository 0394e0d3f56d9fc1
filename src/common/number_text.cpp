#include "number_text.h"

#include <charconv>
#include <cmath>

#include "app_error.h"

namespace tarvonel {

namespace {

// The largest number of 15 significant digits that is not above the largest double
// (1.7976931348623157E308). Rounding a larger magnitude to 15 digits would give
// 1.79769313486232E308, which no double can hold: the writer would produce a text
// that the reader, and every other reader of doubles, refuses.
constexpr double kLargest15Digits = 1.79769313486231e308;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

double Within15DigitRange(double value) {
    return std::fabs(value) > kLargest15Digits ? std::copysign(kLargest15Digits, value) : value;
}

}  // namespace

std::string FormatNumber(double value) {
    if (value == 0.0) return "0";  // negative zero included
    value = Within15DigitRange(value);
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::general, 15);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text;
    // "1.5e-05" -> "1.5E-5", "2e+20" -> "2E20"
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    bool negative = false;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        negative = exponent[0] == '-';
        exponent.erase(0, 1);
    }
    const std::size_t firstDigit = exponent.find_first_not_of('0');
    exponent = firstDigit == std::string::npos ? "0" : exponent.substr(firstDigit);
    return mantissa + "E" + (negative ? "-" : "") + exponent;
}

double RoundTo15Digits(double value) {
    if (value == 0.0) return 0.0;  // a number text has no negative zero
    value = Within15DigitRange(value);
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double rounded = value;
    if (ec == std::errc()) std::from_chars(buffer, end, rounded);
    return rounded;
}

double ParseNumber(std::string_view text) {
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);

    // Check the whole form first, so from_chars never sees anything it would
    // read differently (a "+" sign, "inf", "nan", hex).
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    const std::size_t numberStart = i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) throw NotAFloat(text);
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) throw NotAFloat(text);
    }
    if (i != t.size()) throw NotAFloat(text);

    const std::string_view body = t.substr(numberStart);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || ptr != body.data() + body.size() || !std::isfinite(value)) {
        throw NotAFloat(text);
    }
    return negative ? -value : value;
}

}  // namespace tarvonel
