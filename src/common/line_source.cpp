/*
 * Default searches that pull lines through Next until one matches, so a search that fails has read
 * the source to its end.
 */
#include "line_source.h"

namespace tarvonel {

bool LineSource::NextStartingWith(std::string_view head, std::string_view& line) {
    while (Next(line)) {
        if (line.starts_with(head)) return true;
    }
    return false;
}

bool LineSource::NextContaining(std::string_view needle, std::string_view& line) {
    while (Next(line)) {
        if (line.find(needle) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace tarvonel
