#pragma once

#include <string>
#include <string_view>

namespace tarvonel {

// Field `index` (counted from 1) of `line` split on `delimiter`; empty for index 0,
// for a field that does not exist and for every field of an empty line. No quoting,
// no trimming: a delimiter at the end is followed by one more, empty, field.
std::string_view ExtractFieldView(std::string_view line, char delimiter, int index);

inline std::string ExtractField(std::string_view line, char delimiter, int index) {
    return std::string(ExtractFieldView(line, delimiter, index));
}

}  // namespace tarvonel
