#include "partner_keys.h"

#include "common/extract_field.h"
#include "common/number_text.h"

namespace tarvonel {

namespace skimkey {

std::string_view FourSpaceRule(std::string_view key, std::string_view beaconCall) {
    static constexpr std::string_view kFourSpaces = "    ";
    return key == beaconCall ? kFourSpaces : key;
}

std::string_view DigitRule(std::string_view key) {
    if (key.size() >= 3 && (key[2] < '0' || key[2] > '9')) return key.substr(0, 2);
    return key;
}

}  // namespace skimkey

LatLon CountryPoint(std::string_view countryLine) {
    std::string_view coords = countryLine.substr(countryLine.rfind(',') + 1);
    if (const std::size_t open = coords.find('{'); open != std::string_view::npos) {
        coords = coords.substr(open + 1, 255);
    }
    const std::size_t close = coords.find('}');
    coords = close == std::string_view::npos ? std::string_view() : coords.substr(0, close);
    const std::size_t caret = coords.find('^');
    const std::string_view latText = caret == std::string_view::npos ? std::string_view() : coords.substr(0, caret);
    const std::string_view lonText = caret == std::string_view::npos ? coords : coords.substr(caret + 1, 255);
    const double lat = ParseNumber(latText);
    const double westLon = ParseNumber(lonText);
    return {RoundTo15Digits(lat), RoundTo15Digits(-westLon)};
}

std::optional<LatLon> SkimPoint(std::string_view skimLine) {
    const std::string_view square = ExtractFieldView(skimLine, ',', 2);
    if (square.size() < 4) return std::nullopt;
    return LocatorToLatLon(square);
}

}  // namespace tarvonel
