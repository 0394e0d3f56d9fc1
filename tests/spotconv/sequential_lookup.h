#pragma once

#include <string>
#include <string_view>

#include "common/extract_field.h"
#include "common/line_list.h"
#include "common/number_text.h"
#include "common/text_rules.h"
#include "geodesy/bearing.h"
#include "spotconv/partner_keys.h"

namespace tarvonel::test {

// The partner bearing rule in its plain sequential form, one pass over the lists
// per search step, as the rule is stated: the reference that the indexed lookup
// must always agree with.
namespace sequential {

// Field 3 of the first skim line for which `matches(field 1)` holds and field 3 is
// not empty.
template <typename Match>
std::string FirstSkimBearing(const LineList& skimList, Match matches) {
    for (const std::string_view line : skimList) {
        if (!matches(ExtractFieldView(line, ',', 1))) continue;
        const std::string_view bearing = ExtractFieldView(line, ',', 3);
        if (!bearing.empty()) return std::string(bearing);
    }
    return {};
}

}  // namespace sequential

inline std::string LookupBearing(std::string_view spotLine, std::string_view beaconCall, std::string_view refGrid,
                                 const LineList& skimList, const LineList& countryList) {
    using namespace skimkey;
    using sequential::FirstSkimBearing;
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

    for (const std::string_view line : countryList) {
        const std::string_view key = ExtractFieldView(line, ',', 1);
        if (!key.empty() && BeginsWith(key, prefix)) {
            return FormatNumber(GridBearing(LocatorToLatLon(refGrid), CountryPoint(line)));
        }
    }
    return {};
}

}  // namespace tarvonel::test
