/*
 * Turns the filter texts a user typed into the values of a SpotFilter, or throws a
 * FilterValueError that quotes the text and says what is accepted. ParseFilter hands each text
 * that is not empty to its parser, then checks the combinations with the side and between the two
 * times. The list parsers share one path: split at commas, refuse an empty result, then match each
 * item to a known name, while calls are only put in capitals. Refuse is the common exit for a
 * value that cannot be read.
 */
#include "filter_values.h"

#include <algorithm>

#include "analysis/band_order.h"
#include "common/number_text.h"
#include "common/text_rules.h"
#include "common/utc_time.h"

namespace tarvonel {

namespace {

std::vector<std::string> Items(std::string_view list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= list.size()) {
        // Without a further comma the end of the list stands in for one, so start becomes size + 1
        // and the loop ends. "20m,,40m," gives two items: the empty one in the middle and the one
        // after the last comma are dropped.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view item = Trim(list.substr(start, comma - start));
        if (!item.empty()) items.emplace_back(item);
        start = comma + 1;
    }
    return items;
}

// Changes only a to z, whatever the locale; other bytes stay as they are.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

std::string ListText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Being noreturn, it lets callers use a value right after the check that calls it, and lets
// functions end on it without a return.
[[noreturn]] void Refuse(std::string_view option, std::string_view value, const std::string& accepted) {
    throw FilterValueError(std::string(option) + ": \"" + std::string(value) + "\" names nothing; accepted: " + accepted);
}

std::vector<std::string> NonEmptyItems(std::string_view list, std::string_view option, const std::string& accepted) {
    std::vector<std::string> items = Items(list);
    // A list of nothing but commas and blanks is refused, not taken as no filter. The message
    // quotes the whole list here, but only the item when a single one is unknown.
    if (items.empty()) Refuse(option, list, accepted);
    return items;
}

// Each item as it stands among `names`, ignoring case.
std::vector<std::string> Named(std::string_view list, std::string_view option, const std::vector<std::string>& names) {
    std::vector<std::string> chosen;
    for (const std::string& item : NonEmptyItems(list, option, ListText(names))) {
        const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
            // The lengths must agree, so the start of a name is not enough: "PSK" matches none of
            // the PSK modes.
            return name.size() == item.size() && CompareIgnoringCase(name, item) == 0;
        });
        if (found == names.end()) Refuse(option, item, ListText(names));
        // "ft8,FT8" gives a single FT8; the names stay in the order typed.
        if (std::find(chosen.begin(), chosen.end(), *found) == chosen.end()) chosen.push_back(*found);
    }
    return chosen;
}

// Gives -1 unless both characters are digits. The caller must make sure that text reaches to at +
// 1.
int TwoDigitsAt(std::string_view text, std::size_t at) {
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}

// The first second of the date or minute given, and whether a minute was.
std::pair<std::int64_t, bool> ParseDateTime(std::string_view text, std::string_view option) {
    const std::string_view trimmed = Trim(text);
    const std::string accepted = "a UTC date-time YYYY-MM-DD or \"YYYY-MM-DD HH:MM\"";
    // The length alone picks the form: 10 characters are a date, 16 a date and minute. The missing
    // part of the time is appended and ParseUtcTime judges the whole, so a wrong separator or
    // month is refused there.
    if (trimmed.size() == 10) {
        const std::optional<std::int64_t> time = ParseUtcTime(std::string(trimmed) + " 00:00:00");
        if (!time) Refuse(option, text, accepted);
        return {*time, false};
    }
    if (trimmed.size() == 16) {
        const std::optional<std::int64_t> time = ParseUtcTime(std::string(trimmed) + ":00");
        if (!time) Refuse(option, text, accepted);
        return {*time, true};
    }
    Refuse(option, text, accepted);
}

}  // namespace

std::vector<std::string> FilterBands() {
    std::vector<std::string> bands;
    for (std::string_view band : KnownBands()) bands.emplace_back(band);
    return bands;
}

std::vector<std::string> FilterModes() { return {"CW", "RTTY", "PSK31", "PSK63", "PSK125", "FT8", "FT4"}; }
// The blank within "NCDXF B" has to be typed as well, since ParseTypes does not remove inner
// spaces as ParseBands does.
std::vector<std::string> FilterTypes() { return {"CQ", "DX", "BEACON", "NCDXF B"}; }
std::vector<std::string> FilterContinents() { return {"EU", "NA", "SA", "AS", "AF", "OC", "AN"}; }

std::vector<std::string> ParseBands(std::string_view list, std::string_view option) {
    const std::vector<std::string> names = FilterBands();
    std::vector<std::string> chosen;
    for (std::string item : NonEmptyItems(list, option, ListText(names))) {
        // "20 M" becomes "20m", and "20" gets its missing "m", so both find the same band.
        std::string spelled;  // no spaces, an "m" at the end
        for (char c : item) {
            if (c != ' ') spelled += AsciiLower(c);
        }
        if (!spelled.empty() && spelled.back() != 'm') spelled += 'm';
        const int rank = BandRank(spelled);
        if (rank < 0) Refuse(option, item, ListText(names));
        // The rank serves as an index into names, so BandRank must number the bands in the order
        // in which KnownBands lists them.
        const std::string& name = names[static_cast<std::size_t>(rank)];
        if (std::find(chosen.begin(), chosen.end(), name) == chosen.end()) chosen.push_back(name);
    }
    return chosen;
}

std::vector<std::string> ParseModes(std::string_view list) { return Named(list, "--mode", FilterModes()); }
std::vector<std::string> ParseTypes(std::string_view list) { return Named(list, "--type", FilterTypes()); }

std::vector<std::string> ParseContinents(std::string_view list, std::string_view option) {
    return Named(list, option, FilterContinents());
}

// The form of a call is not checked, and repeats stay in the list.
std::vector<std::string> ParseCalls(std::string_view list, std::string_view option) {
    std::vector<std::string> calls;
    for (const std::string& call : NonEmptyItems(list, option, "one call or more, separated by commas")) {
        calls.push_back(Upper(call));
    }
    return calls;
}

std::int64_t ParseFromTime(std::string_view text) { return ParseDateTime(text, "--from").first; }

std::int64_t ParseToTime(std::string_view text) {
    const auto [start, minute] = ParseDateTime(text, "--to");
    // The end is inclusive: "10:30" runs to 10:30:59, and a date alone to 23:59:59 of that day.
    return start + (minute ? 60 : kSecondsPerDay) - 1;
}

SpotFilter::Hours ParseHours(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    const std::string accepted = "UTC hours 0 to 23 as FIRST-LAST (18-22, or 22-2 past midnight) or one hour";
    // Takes one or two digits. An empty part or a longer one leaves the value at -1 and is
    // refused, with the whole text quoted.
    auto hour = [&](std::string_view part) {
        part = Trim(part);
        int value = -1;
        if (part.size() == 1 && part[0] >= '0' && part[0] <= '9') value = part[0] - '0';
        if (part.size() == 2) value = TwoDigitsAt(part, 0);
        if (value < 0 || value > 23) Refuse("--hours", text, accepted);
        return value;
    };
    // Only the first dash splits the text: "-5" fails on its empty first part, "18-22-3" on its
    // second, "22-3". The hours are not put in order, so "22-2" comes out as 22 and 2, which means
    // past midnight.
    const std::size_t dash = trimmed.find('-');
    if (dash == std::string_view::npos) {
        const int only = hour(trimmed);
        return {only, only};
    }
    return {hour(trimmed.substr(0, dash)), hour(trimmed.substr(dash + 1))};
}

double ParseMinSnr(std::string_view text) {
    try {
        const double db = ParseNumber(Trim(text));
        // A number outside -100 to 200 falls through to the same refusal as text that is no
        // number. A NaN would too, since it fails both comparisons.
        if (db >= -100 && db <= 200) return db;
    } catch (const AppError&) {
    }
    Refuse("--min-snr", text, "a number of dB, e.g. 10 or -5");
}

// An empty text leaves its filter unset, while one of blanks goes to its parser. The values are
// read before the combinations are checked, so an unreadable value is reported ahead of an option
// that does not suit the side.
SpotFilter ParseFilter(const FilterTexts& texts, Side side) {
    SpotFilter filter;
    if (!texts.bands.empty()) filter.bands = ParseBands(texts.bands);
    if (!texts.modes.empty()) filter.modes = ParseModes(texts.modes);
    if (!texts.types.empty()) filter.types = ParseTypes(texts.types);
    if (!texts.from.empty()) filter.from = ParseFromTime(texts.from);
    if (!texts.to.empty()) filter.to = ParseToTime(texts.to);
    if (!texts.hours.empty()) filter.hours = ParseHours(texts.hours);
    if (!texts.deConts.empty()) filter.deConts = ParseContinents(texts.deConts, "--de-cont");
    if (!texts.dxConts.empty()) filter.dxConts = ParseContinents(texts.dxConts, "--dx-cont");
    if (!texts.skimmers.empty()) filter.skimmers = ParseCalls(texts.skimmers, "--skimmer");
    if (!texts.partners.empty()) filter.partners = ParseCalls(texts.partners, "--partner");
    if (!texts.minSnr.empty()) filter.minSnr = ParseMinSnr(texts.minSnr);
    // The skimmer is the call itself on the beacon side, the station heard on the heard side.
    if (!texts.skimmers.empty() && side == Side::Beacon) {
        throw FilterValueError("--skimmer chooses the skimmers that heard a call: with --beacon, use --partner");
    }
    if (!texts.partners.empty() && side == Side::Heard) {
        throw FilterValueError("--partner chooses the stations a skimmer heard: with --heard, use --skimmer");
    }
    // Both times are inclusive, so the same date in both passes: its first second comes before its
    // last.
    if (filter.from && filter.to && *filter.from > *filter.to) throw FilterValueError("--from must not come after --to");
    return filter;
}

}  // namespace tarvonel
