#pragma once

#include <initializer_list>
#include <string>

#include "common/line_list.h"

namespace tarvonel::test {

inline LineList Sorted(std::initializer_list<const char*> lines) {
    LineList list(LineList::Order::Sorted);
    for (const char* line : lines) list.Add(line);
    return list;
}

// A spot line whose partner call (field 6) and prefix (field 7) are the given ones.
inline std::string SpotWith(const std::string& partner, const std::string& prefix,
                            const std::string& beacon = "QZ7RLM") {
    return beacon + ",QZ,OC,14025,20m," + partner + "," + prefix + ",EU,CQ,12,2021-01-15 07:08:09,22,CW";
}

}  // namespace tarvonel::test
