/*
 * Picks the fields the pictures need out of a converted line and makes dates sortable. The SNR and
 * the bearing become optionals, so a value that cannot be read leaves the spot in place without
 * it. SortableDate only moves characters about and does not check that they are digits.
 */
#include "beacon_spot.h"

#include <charconv>

#include "common/app_error.h"
#include "common/extract_field.h"
#include "common/number_text.h"

namespace tarvonel {

namespace {

std::optional<double> NumberOrNothing(std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
    try {
        return ParseNumber(text);
    } catch (const AppError&) {
        return std::nullopt;  // "-", "n/a"...: a spot without a usable SNR
    }
}

std::optional<int> WholeDegrees(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: 45 passes, 45.5 gives nothing.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

BeaconSpot ReadBeaconSpot(std::string_view convertedLine, PartnerFix fix) {
    BeaconSpot spot;
    spot.band = ExtractField(convertedLine, ',', 5);
    spot.partner = ExtractField(convertedLine, ',', 6);
    spot.date = ExtractField(convertedLine, ',', 11);
    spot.snr = NumberOrNothing(ExtractFieldView(convertedLine, ',', 10));
    // Read before the move below, which may empty the fix.
    spot.bearing = WholeDegrees(fix.bearing);
    spot.fix = std::move(fix);
    return spot;
}

std::string SortableDate(std::string_view date) {
    if (date.size() < 10 || date[2] != '/' || date[5] != '/') return std::string(date);
    std::string sortable;
    sortable.reserve(date.size());
    sortable.append(date.substr(6, 4)).append("-").append(date.substr(3, 2)).append("-").append(date.substr(0, 2));
    sortable.append(date.substr(10));
    return sortable;
}

}  // namespace tarvonel
