#include "country_lookup.h"

#include <algorithm>

#include "common/text_rules.h"

namespace tarvonel {

std::uint32_t FindCountryLine(const LineList& country, std::string_view prefix) {
    if (prefix.empty()) return kNoCountryLine;
    // The list is in case-folded order, so the lines that begin with the prefix, in
    // any case, stand together from the first line not before it; the prefix holds no
    // comma, so a line that begins with it has it at the start of its call prefix.
    const LineList::Iterator first = country.begin();
    const LineList::Iterator last = country.end();
    auto line = std::lower_bound(first, last, prefix,
                                 [](std::string_view l, std::string_view p) { return CompareIgnoringCase(l, p) < 0; });
    for (; line != last && CompareIgnoringCase((*line).substr(0, prefix.size()), prefix) == 0; ++line) {
        if ((*line).starts_with(prefix)) return static_cast<std::uint32_t>(line - first);
    }
    return kNoCountryLine;
}

}  // namespace tarvonel
