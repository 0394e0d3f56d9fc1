#include "picture_caption.h"

#include <cctype>

namespace tarvonel {

namespace {

// "YYYY-MM-DD" of a sortable date, or empty when it has another form.
std::string DayOf(std::string_view date) {
    const std::string sortable = SortableDate(date);
    if (sortable.size() < 10 || sortable[4] != '-' || sortable[7] != '-') return {};
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(sortable[i]))) return {};
    return sortable.substr(0, 10);
}

// "2,992": thousands grouped with commas, as the pictures' English text writes them.
std::string Grouped(int number) {
    std::string digits = std::to_string(number < 0 ? -static_cast<long long>(number) : number);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
    return number < 0 ? "-" + digits : digits;
}

bool AllowedInFileName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte != 127 && std::string_view("/\\:*?\"<>|").find(c) == std::string_view::npos;
}

}  // namespace

PictureCaption CaptionOf(const std::vector<BeaconSpot>& spots, std::string beacon, std::string grid) {
    PictureCaption caption;
    caption.beacon = std::move(beacon);
    caption.grid = std::move(grid);
    caption.spots = static_cast<int>(spots.size());
    std::string first, last;  // sortable forms
    for (const BeaconSpot& spot : spots) {
        if (!spot.bearing) ++caption.spotsWithoutBearing;
        if (spot.date.empty()) continue;
        const std::string key = SortableDate(spot.date);
        if (caption.firstDate.empty() || key < first) first = key, caption.firstDate = spot.date;
        if (caption.lastDate.empty() || key > last) last = key, caption.lastDate = spot.date;
    }
    return caption;
}

std::string SpotsText(int spots) { return Grouped(spots) + (spots == 1 ? " spot" : " spots"); }

std::string PictureHeadline(const PictureCaption& caption) {
    if (caption.side == Side::Heard) return "Heard: where " + caption.beacon + " was heard from " + caption.grid;
    return "Skimmer " + caption.beacon + ": what it heard from " + caption.grid;
}

std::string CaptionDays(const PictureCaption& caption) {
    const std::string first = DayOf(caption.firstDate);
    const std::string last = DayOf(caption.lastDate);
    if (first.empty() || last.empty()) return {};
    return first == last ? first : first + ".." + last;
}

std::string PictureSubtitle(const PictureCaption& caption, std::string_view what) {
    std::string text(what);
    text += " · " + (caption.band.empty() ? std::string("all bands") : caption.band) + " · ";
    if (caption.spots == 0) return text + "no spots";
    if (const std::string days = CaptionDays(caption); !days.empty()) text += days + " · ";
    text += SpotsText(caption.spots);
    if (caption.spotsWithoutBearing > 0) text += " (" + Grouped(caption.spotsWithoutBearing) + " without bearing)";
    return text;
}

std::string PictureFileName(const PictureCaption& caption, std::string_view what) {
    std::string name = caption.beacon;
    if (caption.side == Side::Heard) name += " heard";
    if (!caption.band.empty()) name += " " + caption.band;
    if (const std::string days = CaptionDays(caption); !days.empty()) name += " " + days;
    name += " ";
    name += what;
    for (char& c : name)
        if (!AllowedInFileName(c)) c = '-';
    return name + ".png";
}

}  // namespace tarvonel
