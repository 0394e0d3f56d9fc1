#pragma once

#include <string>
#include <string_view>

#include "common/line_list.h"

namespace tarvonel {

// A station's prefix and continent as a spot line writes them (fields 2 and 3, or 7
// and 8).
struct CallCountry {
    std::string prefix;     // the longest prefix of ctybasic.txt the call begins with; empty when none
    std::string continent;  // that line's continent ("EU"); empty when none
};

// The country of a call, from the sorted ctybasic.txt list: the longest head of the
// call that is a prefix of the list, found by the same lookup that gives a partner
// its country bearing, so that the prefix written gives back that very line. The
// archive's own prefixes can differ (K for AB9H, where the list names AB); the
// continents agree.
CallCountry CountryOfCall(const LineList& country, std::string_view call);

}  // namespace tarvonel
