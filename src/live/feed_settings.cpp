/*
 * Turns the user's port text into a list of one or two ports, or nothing when it is unusable.
 */
#include "feed_settings.h"

#include <charconv>

namespace tarvonel {

std::optional<std::vector<unsigned short>> FeedPortsOf(std::string_view text) {
    if (text == "both") return std::vector<unsigned short>{7000, 7001};
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The test on end refuses trailing characters, as in "7000x".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || number < 1 || number > 65535)
        return std::nullopt;
    return std::vector<unsigned short>{static_cast<unsigned short>(number)};
}

}  // namespace tarvonel
