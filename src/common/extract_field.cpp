/*
 * Skips index - 1 delimiters and returns a view into the caller's text, valid only while that text
 * lives.
 */
#include "extract_field.h"

namespace tarvonel {

std::string_view ExtractFieldView(std::string_view line, char delimiter, int index) {
    if (index < 1 || line.empty()) return {};
    std::size_t start = 0;
    for (int field = 1; field < index; ++field) {
        const std::size_t next = line.find(delimiter, start);
        if (next == std::string_view::npos) return {};
        // For "a,b," and index 3 this reaches size(), where substr still gives an empty field.
        start = next + 1;
    }
    const std::size_t end = line.find(delimiter, start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace tarvonel
