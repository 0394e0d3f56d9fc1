#include "spot_fields.h"

#include "common/app_error.h"
#include "common/extract_field.h"
#include "common/number_text.h"
#include "common/utc_time.h"

namespace tarvonel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The shape of a date at the start of `text`, by its characters' kinds.
bool StartsWithDate(std::string_view text) {
    auto shaped = [&](std::string_view pattern) {  // 9: digit, A: letter, anything else itself
        if (text.size() < pattern.size()) return false;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char p = pattern[i], c = text[i];
            if (p == '9' ? !IsDigit(c) : p == 'A' ? !IsLetter(c) : c != p) return false;
        }
        return true;
    };
    return shaped("9999-99-99") || shaped("99-AAA-99");
}

}  // namespace

bool HasUtcSuffix(std::string_view field11) { return field11.size() == 22 && field11.substr(19) == "+00"; }

std::optional<std::int64_t> SpotTime(std::string_view field11) {
    return ParseUtcTime(HasUtcSuffix(field11) ? field11.substr(0, 19) : field11);
}

std::optional<double> SpotSnr(std::string_view field10) {
    if (field10.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
    try {
        return ParseNumber(field10);
    } catch (const AppError&) {
        return std::nullopt;  // "-", "n/a"...: a spot without a usable SNR
    }
}

bool LooksLikeSpotLine(std::string_view line) {
    return StartsWithDate(ExtractFieldView(line, ',', 11));
}

}  // namespace tarvonel
