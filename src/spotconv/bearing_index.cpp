#include "bearing_index.h"

#include "common/extract_field.h"
#include "common/number_text.h"
#include "geodesy/bearing.h"
#include "spotconv/partner_keys.h"

namespace tarvonel {

BearingIndex::BearingIndex(std::string beaconCall, std::string_view refGrid, const LineList& skimList,
                           const LineList& countryList)
    : beaconCall_(std::move(beaconCall)),
      reference_(LocatorToLatLon(refGrid)),
      skim_(skimList.Lines()),
      country_(countryList.Lines()),
      countryFixes_(country_.size()) {
    using namespace skimkey;
    skimBearings_.reserve(skim_.size());
    for (std::uint32_t i = 0; i < skim_.size(); ++i) {
        const std::string_view line = skim_[i];
        const std::string_view bearing = ExtractFieldView(line, ',', 3);
        skimBearings_.push_back(bearing);
        // A line with an empty bearing never ends a search step.
        if (bearing.empty()) continue;
        const std::string_view call = ExtractFieldView(line, ',', 1);
        // Equality, not "begins with": an empty call does match an empty partner.
        exactCall_.try_emplace(std::string(FourSpaceRule(call, beaconCall_)), i);
        const std::string_view key3 = FourSpaceRule(Head(call, 3), beaconCall_);
        Note(head3_, key3, i);
        Note(head2_, FourSpaceRule(Head(call, 2), beaconCall_), i);
        for (std::size_t n = 1; n <= key3.size(); ++n) Note(head3Prefixes_, key3.substr(0, n), i);
        Note(digitRuleKeys_, DigitRule(key3), i);
    }
    for (std::uint32_t i = 0; i < country_.size(); ++i) {
        const std::string_view key = ExtractFieldView(country_[i], ',', 1);
        for (std::size_t n = 1; n <= key.size(); ++n) Note(countryPrefixes_, key.substr(0, n), i);
    }
}

void BearingIndex::Note(Table& table, std::string_view key, std::uint32_t line) {
    // An empty key never matches; the first line noted for a key stays.
    if (!key.empty()) table.try_emplace(std::string(key), line);
}

std::uint32_t BearingIndex::Find(const Table& table, std::string_view key) {
    if (key.empty()) return kNone;
    const auto it = table.find(key);
    return it == table.end() ? kNone : it->second;
}

std::uint32_t BearingIndex::FirstForHeads(const Table& table, std::string_view text) {
    std::uint32_t first = kNone;
    for (std::size_t n = 1; n <= 4 && n <= text.size(); ++n) {
        const std::uint32_t line = Find(table, text.substr(0, n));
        if (line < first) first = line;
    }
    return first;
}

const BearingIndex::CountryFix& BearingIndex::CountryAt(std::uint32_t line) {
    std::optional<CountryFix>& cached = countryFixes_[line];
    if (!cached) {
        const LatLon point = CountryPoint(country_[line]);
        cached = CountryFix{point, FormatNumber(GridBearing(reference_, point))};
    }
    return *cached;
}

BearingIndex::Found BearingIndex::FindLine(std::string_view spotLine) const {
    if (skim_.empty()) return {};
    const std::string_view partner = ExtractFieldView(spotLine, ',', 6);
    const std::string_view prefix = ExtractFieldView(spotLine, ',', 7);

    const auto exact = exactCall_.find(partner);
    std::uint32_t line = exact == exactCall_.end() ? kNone : exact->second;
    if (line == kNone) line = FirstForHeads(head3_, partner);
    if (line == kNone) line = FirstForHeads(head2_, partner);
    if (line == kNone) line = Find(head3Prefixes_, prefix);
    if (line == kNone) line = FirstForHeads(digitRuleKeys_, prefix);
    if (line != kNone) return {PartnerFix::Source::Skim, line};

    const std::uint32_t country = Find(countryPrefixes_, prefix);
    if (country != kNone) return {PartnerFix::Source::Country, country};
    return {};
}

std::string BearingIndex::Lookup(std::string_view spotLine) {
    const Found found = FindLine(spotLine);
    switch (found.source) {
        case PartnerFix::Source::Skim: return std::string(skimBearings_[found.line]);
        case PartnerFix::Source::Country: return CountryAt(found.line).bearing;
        case PartnerFix::Source::None: break;
    }
    return {};
}

PartnerFix BearingIndex::Locate(std::string_view spotLine) {
    const Found found = FindLine(spotLine);
    switch (found.source) {
        case PartnerFix::Source::Skim:
            return {found.source, std::string(skimBearings_[found.line]), SkimPoint(skim_[found.line])};
        case PartnerFix::Source::Country: {
            const CountryFix& fix = CountryAt(found.line);
            return {found.source, fix.bearing, fix.position};
        }
        case PartnerFix::Source::None: break;
    }
    return {};
}

}  // namespace tarvonel
