#include "bearing_index.h"

#include "common/extract_field.h"
#include "spotconv/bearing_lookup.h"

namespace tarvonel {

BearingIndex::BearingIndex(std::string beaconCall, std::string refGrid, const LineList& skimList,
                           const LineList& countryList)
    : beaconCall_(std::move(beaconCall)),
      refGrid_(std::move(refGrid)),
      skim_(skimList.Lines()),
      country_(countryList.Lines()),
      countryBearings_(country_.size()) {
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

std::string BearingIndex::CountryBearingAt(std::uint32_t line) {
    std::optional<std::string>& cached = countryBearings_[line];
    if (!cached) cached = CountryBearing(country_[line], refGrid_);
    return *cached;
}

std::string BearingIndex::Lookup(std::string_view spotLine) {
    if (skim_.empty()) return {};
    const std::string_view partner = ExtractFieldView(spotLine, ',', 6);
    const std::string_view prefix = ExtractFieldView(spotLine, ',', 7);

    const auto exact = exactCall_.find(partner);
    std::uint32_t line = exact == exactCall_.end() ? kNone : exact->second;
    if (line == kNone) line = FirstForHeads(head3_, partner);
    if (line == kNone) line = FirstForHeads(head2_, partner);
    if (line == kNone) line = Find(head3Prefixes_, prefix);
    if (line == kNone) line = FirstForHeads(digitRuleKeys_, prefix);
    if (line != kNone) return std::string(skimBearings_[line]);

    const std::uint32_t country = Find(countryPrefixes_, prefix);
    return country == kNone ? std::string() : CountryBearingAt(country);
}

}  // namespace tarvonel
