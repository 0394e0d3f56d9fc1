#include "bearing_lookup.h"

#include "common/extract_field.h"
#include "common/number_text.h"
#include "common/text_rules.h"
#include "geodesy/bearing.h"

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

namespace {

// Field 3 of the first skim line for which `matches(field 1)` holds and field 3 is
// not empty.
template <typename Match>
std::string FirstSkimBearing(const LineList& skimList, Match matches) {
    for (const std::string& line : skimList) {
        if (!matches(ExtractFieldView(line, ',', 1))) continue;
        const std::string_view bearing = ExtractFieldView(line, ',', 3);
        if (!bearing.empty()) return std::string(bearing);
    }
    return {};
}

}  // namespace

std::string CountryBearing(std::string_view countryLine, std::string_view refGrid) {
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
    const double lon = -ParseNumber(lonText);  // the table counts west as positive
    return GridBearing(refGrid, FormatNumber(lat), FormatNumber(lon));
}

std::string LookupBearing(std::string_view spotLine, std::string_view beaconCall, std::string_view refGrid,
                          const LineList& skimList, const LineList& countryList) {
    using namespace skimkey;
    if (skimList.Empty()) return {};
    const std::string_view partner = ExtractFieldView(spotLine, ',', 6);
    const std::string_view prefix = ExtractFieldView(spotLine, ',', 7);

    std::string bearing = FirstSkimBearing(skimList, [&](std::string_view call) {
        return FourSpaceRule(call, beaconCall) == partner;
    });
    if (bearing.empty()) {
        bearing = FirstSkimBearing(skimList, [&](std::string_view call) {
            return BeginsWith(partner, FourSpaceRule(Head(call, 3), beaconCall));
        });
    }
    if (bearing.empty()) {
        bearing = FirstSkimBearing(skimList, [&](std::string_view call) {
            return BeginsWith(partner, FourSpaceRule(Head(call, 2), beaconCall));
        });
    }
    if (bearing.empty()) {
        bearing = FirstSkimBearing(skimList, [&](std::string_view call) {
            return BeginsWith(FourSpaceRule(Head(call, 3), beaconCall), prefix);
        });
    }
    if (bearing.empty()) {
        bearing = FirstSkimBearing(skimList, [&](std::string_view call) {
            const std::string_view key = FourSpaceRule(Head(call, 3), beaconCall);
            return !key.empty() && BeginsWith(prefix, DigitRule(key));
        });
    }
    if (!bearing.empty()) return bearing;

    for (const std::string& line : countryList) {
        const std::string_view key = ExtractFieldView(line, ',', 1);
        if (!key.empty() && BeginsWith(key, prefix)) return CountryBearing(line, refGrid);
    }
    return {};
}

}  // namespace tarvonel
