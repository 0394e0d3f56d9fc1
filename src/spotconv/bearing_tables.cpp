/*
 * Turns the skim list into one hash table of search keys per call, and answers lookups from these
 * with the country list as last resort. The constructor cuts out the skim bearings and has KeysFor
 * fill the tables; after that, Find splits the partner's text, FindLine picks a source and a line
 * number, and FixAt builds the fix from them. KeysFor and FindLine must agree on how each step's
 * key is formed, or a search would ask for keys that were never noted.
 */
#include "bearing_tables.h"

#include <algorithm>

#include "common/extract_field.h"
#include "common/text_rules.h"
#include "geodesy/bearing.h"
#include "spotconv/country_lookup.h"
#include "spotconv/partner_keys.h"

namespace tarvonel {

BearingTables::BearingTables(const std::vector<std::string>& calls, std::string_view refGrid,
                             const LineList& skimList, const LineList& countryList)
    : reference_(LocatorToLatLon(refGrid)), skim_(skimList), country_(countryList) {
    const std::size_t count = skim_.Count();
    const LineList::Iterator lines = skim_.begin();
    skimBearings_.reserve(count);
    // One entry per skim line, empty bearings included, so that a line number found in a key table
    // indexes this vector too.
    for (std::uint32_t i = 0; i < count; ++i) skimBearings_.push_back(ExtractFieldView(lines[i], ',', 3));
    keys_.reserve(calls.size());
    // KeysFor loops over skimBearings_, which must therefore be complete by now.
    for (const std::string& call : calls) keys_.push_back(KeysFor(call));
}

SkimKeyTable BearingTables::KeysFor(std::string_view ownCall) const {
    using namespace skimkey;
    // Some seven keys a line, most of them shared with other lines: the table grows
    // past this when it must.
    SkimKeyTable keys(skim_.Count() * 2);
    // Mirrors FindKey: an empty key that it would refuse to look up is not stored either.
    auto note = [&](Step step, std::string_view key, std::uint32_t line) {
        if (!key.empty() || step == Step::ExactCall) keys.Note(step, key, line);
    };
    const LineList::Iterator lines = skim_.begin();
    for (std::uint32_t i = 0; i < skimBearings_.size(); ++i) {
        // A line with an empty bearing never ends a search step.
        if (skimBearings_[i].empty()) continue;
        const std::string_view call = ExtractFieldView(lines[i], ',', 1);
        // Equality, not "begins with": an empty call does match an empty partner.
        note(Step::ExactCall, FourSpaceRule(call, ownCall), i);
        const std::string_view key3 = FourSpaceRule(Head(call, 3), ownCall);
        note(Step::Head3, key3, i);
        note(Step::Head2, FourSpaceRule(Head(call, 2), ownCall), i);
        // Noting each beginning of key3 lets one look-up do a "begins with" search: for Q1A the
        // keys are Q, Q1 and Q1A, so the prefix Q1 finds this line.
        for (std::size_t n = 1; n <= key3.size(); ++n) note(Step::Head3Prefix, key3.substr(0, n), i);
        note(Step::DigitRule, DigitRule(key3), i);
    }
    return keys;
}

std::uint32_t BearingTables::FindKey(const SkimKeyTable& keys, Step step, std::string_view key) {
    if (key.empty() && step != Step::ExactCall) return kNone;
    return keys.Find(step, key);
}

std::uint32_t BearingTables::FirstForHeads(const SkimKeyTable& keys, Step step, std::string_view text) {
    std::uint32_t first = kNone;
    for (std::size_t n = 1; n <= 4 && n <= text.size(); ++n) {
        first = std::min(first, FindKey(keys, step, text.substr(0, n)));
    }
    return first;
}

std::uint32_t BearingTables::FindCountry(std::string_view prefix) const {
    const std::uint32_t line = FindCountryLine(country_, prefix);
    return line == kNoCountryLine ? kNone : line;
}

// Each step runs only when those before it found nothing, so a closer match wins even over a
// looser one that stands earlier in the list. The two head steps use the partner's call, the later
// ones its prefix.
BearingTables::Found BearingTables::FindLine(const SkimKeyTable& keys, std::string_view partner,
                                             std::string_view prefix) const {
    if (skim_.Empty()) return {};
    if (const std::uint32_t exact = FindKey(keys, Step::ExactCall, partner); exact != kNone) {
        return {PartnerFix::Source::Skim, exact};
    }
    // The looser steps take the line of another call that shares a head or a prefix.
    std::uint32_t line = FirstForHeads(keys, Step::Head3, partner);
    if (line == kNone) line = FirstForHeads(keys, Step::Head2, partner);
    // The prefix is looked up whole here, while the digit step tries its heads of up to four
    // characters.
    if (line == kNone) line = FindKey(keys, Step::Head3Prefix, prefix);
    if (line == kNone) line = FirstForHeads(keys, Step::DigitRule, prefix);
    if (line != kNone) return {PartnerFix::Source::SkimPrefix, line};

    const std::uint32_t country = FindCountry(prefix);
    if (country != kNone) return {PartnerFix::Source::Country, country};
    return {};
}

PartnerFix BearingTables::FixAt(Found found) const {
    switch (found.source) {
        case PartnerFix::Source::Skim:
        case PartnerFix::Source::SkimPrefix:
            return {found.source, std::string(skimBearings_[found.line]), SkimPoint(skim_.begin()[found.line])};
        case PartnerFix::Source::Country: {
            const LatLon point = CountryPoint(country_.begin()[found.line]);
            // The one use of reference_: a skim bearing is taken from the list as it stands,
            // whatever the reference grid, but a country's is worked out from that grid to its
            // point.
            return {found.source, GridBearingText(reference_, point), point};
        }
        case PartnerFix::Source::None: break;
    }
    // Reached when no line was found: an empty bearing, no position and kNoBearing as the degree.
    return {};
}

std::string_view SourceName(PartnerFix::Source source) {
    switch (source) {
        case PartnerFix::Source::Skim: return "skim";
        case PartnerFix::Source::SkimPrefix: return "skim-prefix";
        case PartnerFix::Source::Country: return "country";
        case PartnerFix::Source::None: break;
    }
    return "none";
}

// The call number is not checked, so it must be below Calls(). For "Q1ABC,Q" the partner is Q1ABC
// and the prefix Q.
PartnerFix BearingTables::Find(std::size_t call, std::string_view fields) const {
    return FixAt(FindLine(keys_[call], ExtractFieldView(fields, ',', 1), ExtractFieldView(fields, ',', 2)));
}

}  // namespace tarvonel
