/*
 * Gathers the facts about a picture once in a PictureCaption, from which the headline, subtitle
 * and file name are then put together. CaptionOf counts the spots of the chosen band, or of all
 * when the band is empty, but does not set the filters text that the subtitle appends. The
 * subtitle and the file name share CaptionDays, so they show the same dates.
 */
#include "picture_caption.h"

#include "common/utc_time.h"
#include "common/text_rules.h"

namespace tarvonel {

namespace {

// The cast matters where char is signed: bytes of UTF-8 letters would be negative, fall below 32
// and be replaced.
bool AllowedInFileName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 32 && byte != 127 && std::string_view("/\\:*?\"<>|").find(c) == std::string_view::npos;
}

}  // namespace

PictureCaption CaptionOf(const SpotTally& tally, std::string beacon, std::string grid, Side side,
                         std::string_view band) {
    PictureCaption caption;
    caption.beacon = std::move(beacon);
    caption.grid = std::move(grid);
    caption.side = side;
    const BandBook::Id only = tally.Bands().Find(band);
    // A band the tally knows gets the book's spelling; an unknown one keeps the text as given, and
    // its caption counts no spots.
    if (!band.empty() && only < tally.Bands().Count()) caption.band = tally.Bands().Name(only);
    else if (!band.empty()) caption.band = std::string(band);
    for (const auto& [key, cell] : tally.Cells()) {
        if (!band.empty() && key.first != only) continue;
        caption.spots += static_cast<int>(cell.spots);
        if (key.second == kNoBearing) caption.spotsWithoutBearing += static_cast<int>(cell.spots);
    }
    caption.firstTime = tally.FirstTime();
    caption.lastTime = tally.LastTime();
    return caption;
}

std::string SpotsText(int spots) { return GroupedCount(static_cast<std::size_t>(spots)) + (spots == 1 ? " spot" : " spots"); }

std::string PictureHeadline(const PictureCaption& caption) {
    if (caption.side == Side::Heard) return "Heard: where " + caption.beacon + " was heard from " + caption.grid;
    return "Skimmer " + caption.beacon + ": what it heard from " + caption.grid;
}

// Gives one date when both times fall on the same day, "first..last" otherwise, and an empty text
// when either time is missing.
std::string CaptionDays(const PictureCaption& caption) {
    if (!caption.firstTime || !caption.lastTime) return {};
    const std::string first = DayText(DayOf(*caption.firstTime));
    const std::string last = DayText(DayOf(*caption.lastTime));
    return first == last ? first : first + ".." + last;
}

std::string PictureSubtitle(const PictureCaption& caption, std::string_view what) {
    std::string text(what);
    text += " · " + (caption.band.empty() ? std::string("all bands") : caption.band) + " · ";
    const std::string filters = caption.filters.empty() ? std::string() : " · " + caption.filters;
    // Returns before the days are added, since the tally's times may come from other bands. The
    // filters still close the text.
    if (caption.spots == 0) return text + "no spots" + filters;
    if (const std::string days = CaptionDays(caption); !days.empty()) text += days + " · ";
    text += SpotsText(caption.spots);
    if (caption.spotsWithoutBearing > 0) text += " (" + GroupedCount(static_cast<std::size_t>(caption.spotsWithoutBearing)) + " without bearing)";
    return text + filters;
}

std::string PictureFileName(const PictureCaption& caption, std::string_view what) {
    std::string name = caption.beacon;
    if (caption.side == Side::Heard) name += " heard";
    if (!caption.band.empty()) name += " " + caption.band;
    if (const std::string days = CaptionDays(caption); !days.empty()) name += " " + days;
    name += " ";
    name += what;
    // Covers the whole name, so a beacon "AB1C/P" becomes "AB1C-P" and cannot open a folder.
    for (char& c : name)
        if (!AllowedInFileName(c)) c = '-';
    return name + ".png";
}

}  // namespace tarvonel
