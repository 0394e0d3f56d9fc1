/*
 * Decides which kept spots and listening lines pass the user's choices, and words those choices
 * for people and for the command line. Different choices must all hold, while the values within
 * one list are alternatives and an empty list allows everything. Judge gives the verdict on a
 * spot, and FilteredSink acts on it: it counts each verdict that the two warnings at the end need
 * and passes on only the spots that pass. The filter itself is never changed here.
 */
#include "spot_filter.h"

#include <algorithm>
#include <array>

#include "common/number_text.h"
#include "common/text_rules.h"
#include "common/utc_time.h"

namespace tarvonel {

namespace {

// Whole values are compared, ignoring case; a shared beginning is no match.
bool Listed(const std::vector<std::string>& list, std::string_view value) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& item) {
        return item.size() == value.size() && CompareIgnoringCase(item, value) == 0;
    });
}

// A choice of a list: taken when the list is empty or names the value.
bool Allows(const std::vector<std::string>& list, std::string_view value) {
    return list.empty() || Listed(list, value);
}

// The first 13 fields of a spot line, split once for the choices that need them.
std::array<std::string_view, 14> FieldsOf(std::string_view line) {
    // Place 0 stays empty so that fields[n] is field n. Fields the line lacks are empty too: "a,b"
    // fills 1 and 2 only. The views point into the line and must not outlive it.
    std::array<std::string_view, 14> fields{};
    std::size_t start = 0;
    for (std::size_t n = 1; n < fields.size(); ++n) {
        const std::size_t comma = line.find(',', start);
        fields[n] = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
    // The size test comes first, because the subtraction would wrap round for a text shorter than
    // `end`.
    return text.size() >= end.size() && CompareIgnoringCase(text.substr(text.size() - end.size()), end) == 0;
}

std::string Joined(const std::vector<std::string>& list, std::string_view between) {
    std::string text;
    for (const std::string& item : list) {
        if (!text.empty()) text += between;
        text += item;
    }
    return text;
}

// For values from 0 to 99: 7 gives "07".
std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

}  // namespace

// A new choice must be added here too, or a filter with only that choice set would count as empty.
bool SpotFilter::Empty() const {
    return bands.empty() && modes.empty() && types.empty() && !from && !to && !hours && deConts.empty() &&
           dxConts.empty() && skimmers.empty() && partners.empty() && !minSnr;
}

// Field 13 wins when it is filled. Without it, a speed of "23 WPM" gives "CW" and "23 BPS" gives
// empty text, meaning unknown.
std::string_view SpotMode(std::string_view line) {
    const auto fields = FieldsOf(line);
    if (!fields[13].empty()) return fields[13];
    // Before the tx_mode column the speed said its unit; words a minute is Morse.
    if (EndsWithIgnoringCase(Trim(fields[12]), "WPM")) return "CW";
    return {};
}

// Tests the values already parsed first and splits the line only when a remaining choice needs its
// fields. The mode comes last, so UnknownMode is given only to a spot that passes everything else.
SpotFilter::Verdict SpotFilter::Judge(const KeptSpot& spot) const {
    if (!Allows(bands, spot.band)) return Verdict::Fail;
    // A spot without an SNR fails as soon as a minimum is set.
    if (minSnr && !(spot.snr && *spot.snr >= *minSnr)) return Verdict::Fail;
    if (from || to || hours) {
        if (!spot.time) return Verdict::Fail;
        const std::int64_t time = *spot.time;
        // Both limits are inclusive.
        if ((from && time < *from) || (to && time > *to)) return Verdict::Fail;
        if (hours) {
            const int hour = static_cast<int>((time - DayOf(time) * kSecondsPerDay) / 3600);
            // Both end hours belong to the range, and a first hour above the last runs over
            // midnight: 22 to 3 takes 23 and 2 but not 12, and lasts until 03:59:59.
            const bool in = hours->first <= hours->last ? hour >= hours->first && hour <= hours->last
                                                        : hour >= hours->first || hour <= hours->last;
            if (!in) return Verdict::Fail;
        }
    }
    // Bands are missing from this test because they were judged above.
    if (types.empty() && deConts.empty() && dxConts.empty() && skimmers.empty() && partners.empty() && modes.empty()) {
        return Verdict::Pass;
    }
    const auto fields = FieldsOf(spot.line);
    if (!Allows(types, fields[9]) || !Allows(deConts, fields[3]) || !Allows(dxConts, fields[8]) ||
        !Allows(skimmers, fields[1]) || !Allows(partners, fields[6])) {
        return Verdict::Fail;
    }
    if (!modes.empty()) {
        const std::string_view mode = SpotMode(spot.line);
        if (mode.empty()) return Verdict::UnknownMode;
        if (!Listed(modes, mode)) return Verdict::Fail;
    }
    return Verdict::Pass;
}

// Looks only at band, skimmer and time; the filter's other choices have no effect on a listening
// line. The time and hour rules repeat those of Judge and must change together with them, or spots
// and listening lines would be taken from different periods.
bool SpotFilter::TakesListening(const ListeningLine& line) const {
    if (!Allows(bands, line.band) || !Allows(skimmers, line.skimmer)) return false;
    if (!from && !to && !hours) return true;
    if (!line.time) return false;
    const std::int64_t time = *line.time;
    if ((from && time < *from) || (to && time > *to)) return false;
    if (!hours) return true;
    const int hour = static_cast<int>((time - DayOf(time) * kSecondsPerDay) / 3600);
    return hours->first <= hours->last ? hour >= hours->first && hour <= hours->last
                                       : hour >= hours->first || hour <= hours->last;
}

// The text for readers: hours 7 to 9 become "07–09 UTC". Choices that are not set leave no part,
// so an empty filter gives empty text.
std::string SpotFilter::Description() const {
    std::vector<std::string> parts;
    if (!bands.empty()) parts.push_back(Joined(bands, ", "));
    if (!modes.empty()) parts.push_back(Joined(modes, ", "));
    if (!types.empty()) parts.push_back(Joined(types, ", "));
    if (from && to) {
        parts.push_back(MinuteText(*from) + "–" + MinuteText(*to) + " UTC");
    } else if (from) {
        parts.push_back("from " + MinuteText(*from) + " UTC");
    } else if (to) {
        parts.push_back("to " + MinuteText(*to) + " UTC");
    }
    if (hours) parts.push_back(TwoDigits(hours->first) + "–" + TwoDigits(hours->last) + " UTC");
    if (!deConts.empty()) parts.push_back(Joined(deConts, ", ") + " skimmers");
    if (!dxConts.empty()) parts.push_back(Joined(dxConts, ", ") + " stations heard");
    if (!skimmers.empty()) parts.push_back("skimmers " + Joined(skimmers, ", "));
    if (!partners.empty()) parts.push_back("heard " + Joined(partners, ", "));
    if (minSnr) parts.push_back("SNR ≥ " + FormatNumber(*minSnr) + " dB");
    return Joined(parts, " · ");
}

// The same choices as command-line options. List values are joined by a comma without a space, and
// times are quoted, so that each value stays one argument; hours are not padded here, as in
// "--hours 7-9".
std::string SpotFilter::OptionsText() const {
    std::vector<std::string> parts;
    auto list = [&](const char* option, const std::vector<std::string>& values) {
        if (!values.empty()) parts.push_back(std::string(option) + ' ' + Joined(values, ","));
    };
    list("--band", bands);
    list("--mode", modes);
    list("--type", types);
    if (from) parts.push_back("--from \"" + MinuteText(*from) + '"');
    if (to) parts.push_back("--to \"" + MinuteText(*to) + '"');
    if (hours) parts.push_back("--hours " + std::to_string(hours->first) + '-' + std::to_string(hours->last));
    list("--de-cont", deConts);
    list("--dx-cont", dxConts);
    list("--skimmer", skimmers);
    list("--partner", partners);
    if (minSnr) parts.push_back("--min-snr " + FormatNumber(*minSnr));
    return Joined(parts, " ");
}

void FilteredSink::Keep(const KeptSpot& spot) {
    // Each wanted call has counts of its own, with spot.call as the index. Failed spots have no
    // counter: they are what `before` holds beyond `passed` and `unknownMode`.
    Counts& counts = counts_[static_cast<std::size_t>(spot.call)];
    ++counts.before;
    switch (filter_.Judge(spot)) {
        case SpotFilter::Verdict::Pass:
            ++counts.passed;
            inner_.Keep(spot);
            break;
        case SpotFilter::Verdict::UnknownMode:
            ++counts.unknownMode;
            break;
        case SpotFilter::Verdict::Fail:
            break;
    }
}

std::string NoSpotPassesWarning(const std::string& call, const SpotFilter& filter, const FilteredSink::Counts& counts) {
    // With nothing before the filter, the filter is not the reason for the missing spots, so this
    // stays silent.
    if (counts.before == 0 || counts.passed != 0) return {};
    return "no spot of " + call + " passes " + filter.OptionsText() + " (" + GroupedCount(counts.before) +
           " before the filter)";
}

// Counts only spots that met every other choice, as Judge looks at the mode last.
std::string UnknownModeWarning(const std::string& call, const FilteredSink::Counts& counts) {
    if (counts.unknownMode == 0) return {};
    return "the mode of " + GroupedCount(counts.unknownMode) + (counts.unknownMode == 1 ? " spot" : " spots") +
           " of " + call + " is unknown (no tx_mode column, and no speed in WPM): --mode left " +
           (counts.unknownMode == 1 ? "it" : "them") + " out";
}

}  // namespace tarvonel
