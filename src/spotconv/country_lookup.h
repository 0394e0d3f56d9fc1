#pragma once

#include <cstdint>
#include <string_view>

#include "common/line_list.h"

namespace tarvonel {

// The index of the first line of the sorted ctybasic.txt list `country`, in list
// order, whose call prefix begins with `prefix`; kNoCountryLine when none does or the
// prefix is empty. The one country lookup: a partner's bearing and a live spot's
// prefix and continent both come from it.
inline constexpr std::uint32_t kNoCountryLine = 0xFFFFFFFFu;
std::uint32_t FindCountryLine(const LineList& country, std::string_view prefix);

}  // namespace tarvonel
