#include "bearing_index.h"

#include <algorithm>

#include "common/extract_field.h"
#include "common/number_text.h"
#include "common/text_rules.h"
#include "geodesy/bearing.h"
#include "spotconv/partner_keys.h"

namespace tarvonel {

// The text that decides a partner's answer. A call holds no comma, so the two part
// again at the first one.
std::string_view PartnerFields(std::string_view spotLine, Side side) {
    std::size_t start = 0;
    for (int field = 1; field < PartnerField(side); ++field) {
        start = spotLine.find(',', start);
        if (start == std::string_view::npos) return {};
        ++start;
    }
    std::size_t end = spotLine.find(',', start);
    if (end != std::string_view::npos) end = spotLine.find(',', end + 1);
    return spotLine.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

namespace {

// Room for some 16,000 answers (about 128 bytes each) before the heap is asked.
constexpr std::size_t kAnswerBlock = 2u << 20;

}  // namespace

BearingIndex::AnswerMemory::AnswerMemory() : block(kAnswerBlock, 1), resource(block.Take(kAnswerBlock), kAnswerBlock) {}

BearingIndex::BearingIndex(std::string ownCall, std::string_view refGrid, const LineList& skimList,
                           const LineList& countryList)
    : ownCall_(std::move(ownCall)),
      reference_(LocatorToLatLon(refGrid)),
      skim_(skimList),
      country_(countryList),
      // Some seven keys a line, most of them shared with other lines: the table grows
      // past this when it must.
      keys_(skimList.Count() * 2),
      answerMemory_(std::make_unique<AnswerMemory>()),
      answers_(&answerMemory_->resource) {
    using namespace skimkey;
    const std::size_t count = skim_.Count();
    const LineList::Iterator lines = skim_.begin();
    skimBearings_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string_view line = lines[i];
        const std::string_view bearing = ExtractFieldView(line, ',', 3);
        skimBearings_.push_back(bearing);
        // A line with an empty bearing never ends a search step.
        if (bearing.empty()) continue;
        const std::string_view call = ExtractFieldView(line, ',', 1);
        // Equality, not "begins with": an empty call does match an empty partner.
        Note(Step::ExactCall, FourSpaceRule(call, ownCall_), i);
        const std::string_view key3 = FourSpaceRule(Head(call, 3), ownCall_);
        Note(Step::Head3, key3, i);
        Note(Step::Head2, FourSpaceRule(Head(call, 2), ownCall_), i);
        for (std::size_t n = 1; n <= key3.size(); ++n) Note(Step::Head3Prefix, key3.substr(0, n), i);
        Note(Step::DigitRule, DigitRule(key3), i);
    }
}

void BearingIndex::Note(Step step, std::string_view key, std::uint32_t line) {
    if (!key.empty() || step == Step::ExactCall) keys_.Note(step, key, line);
}

std::uint32_t BearingIndex::Find(Step step, std::string_view key) const {
    if (key.empty() && step != Step::ExactCall) return kNone;
    return keys_.Find(step, key);
}

std::uint32_t BearingIndex::FirstForHeads(Step step, std::string_view text) const {
    std::uint32_t first = kNone;
    for (std::size_t n = 1; n <= 4 && n <= text.size(); ++n) {
        const std::uint32_t line = Find(step, text.substr(0, n));
        if (line < first) first = line;
    }
    return first;
}

std::uint32_t BearingIndex::FindCountry(std::string_view prefix) const {
    if (prefix.empty()) return kNone;
    // The list is in case-folded order, so the lines that begin with the prefix, in
    // any case, stand together from the first line not before it; the prefix holds no
    // comma, so a line that begins with it has it at the start of its call prefix.
    const LineList::Iterator first = country_.begin();
    const LineList::Iterator last = country_.end();
    auto line = std::lower_bound(first, last, prefix,
                                 [](std::string_view l, std::string_view p) { return CompareIgnoringCase(l, p) < 0; });
    for (; line != last && CompareIgnoringCase((*line).substr(0, prefix.size()), prefix) == 0; ++line) {
        if ((*line).starts_with(prefix)) return static_cast<std::uint32_t>(line - first);
    }
    return kNone;
}

BearingIndex::Found BearingIndex::FindLine(std::string_view partner, std::string_view prefix) const {
    if (skim_.Empty()) return {};
    std::uint32_t line = Find(Step::ExactCall, partner);
    if (line == kNone) line = FirstForHeads(Step::Head3, partner);
    if (line == kNone) line = FirstForHeads(Step::Head2, partner);
    if (line == kNone) line = Find(Step::Head3Prefix, prefix);
    if (line == kNone) line = FirstForHeads(Step::DigitRule, prefix);
    if (line != kNone) return {PartnerFix::Source::Skim, line};

    const std::uint32_t country = FindCountry(prefix);
    if (country != kNone) return {PartnerFix::Source::Country, country};
    return {};
}

PartnerFix BearingIndex::FixAt(Found found) const {
    switch (found.source) {
        case PartnerFix::Source::Skim:
            return {found.source, std::string(skimBearings_[found.line]), SkimPoint(skim_.begin()[found.line])};
        case PartnerFix::Source::Country: {
            const LatLon point = CountryPoint(country_.begin()[found.line]);
            return {found.source, GridBearingText(reference_, point), point};
        }
        case PartnerFix::Source::None: break;
    }
    return {};
}

const PartnerFix& BearingIndex::LocatePartner(std::string_view fields) {
    if (const auto known = answers_.find(fields); known != answers_.end()) return known->second;
    // A country line that does not read raises here, before anything is kept, so it
    // is raised again each time it is reached.
    PartnerFix fix = FixAt(FindLine(ExtractFieldView(fields, ',', 1), ExtractFieldView(fields, ',', 2)));
    return answers_.emplace(std::string(fields), std::move(fix)).first->second;
}

}  // namespace tarvonel
