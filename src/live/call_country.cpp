#include "call_country.h"

#include "common/extract_field.h"
#include "spotconv/country_lookup.h"

namespace tarvonel {

namespace {

// No prefix of ctybasic.txt is longer than this, bar the odd whole call.
constexpr std::size_t kLongestHead = 16;

// "NA {37.53^91.67}": the continent before the position.
std::string_view ContinentOf(std::string_view countryLine) {
    const std::size_t lastComma = countryLine.rfind(',');
    std::string_view last = lastComma == std::string_view::npos ? countryLine : countryLine.substr(lastComma + 1);
    return last.substr(0, last.find(' '));
}

}  // namespace

CallCountry CountryOfCall(const LineList& country, std::string_view call) {
    for (std::size_t n = std::min(call.size(), kLongestHead); n > 0; --n) {
        const std::string_view head = call.substr(0, n);
        const std::uint32_t line = FindCountryLine(country, head);
        if (line == kNoCountryLine) continue;
        const std::string_view text = country.begin()[line];
        // The first line that begins with the head may be a longer prefix.
        if (ExtractFieldView(text, ',', 1) == head) return {std::string(head), std::string(ContinentOf(text))};
    }
    return {};
}

}  // namespace tarvonel
