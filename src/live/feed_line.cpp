/*
 * Turns one raw feed line into an archive line, keeping no state between calls. ArchiveLineOfFeed
 * cuts the skimmer off at the first colon, splits the remainder into words, and rejects a line
 * that breaks the fixed order at the front or lacks a time at the end. It then searches the words
 * between for speed and type. Only a line that has passed all of this has its two calls looked up
 * for prefix and continent.
 */
#include "feed_line.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "analysis/band_order.h"
#include "common/text_rules.h"
#include "common/utc_time.h"
#include "live/call_country.h"

namespace tarvonel {

namespace {

// The words of a spot line after "DX de", split on blanks.
class Tokens {
public:
    explicit Tokens(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && IsBlank(text[i])) ++i;
            const std::size_t start = i;
            while (i < text.size() && !IsBlank(text[i])) ++i;
            if (i > start) words_.push_back(text.substr(start, i - start));
        }
    }
    std::size_t Size() const { return words_.size(); }
    // An index past the end gives an empty word rather than undefined behaviour.
    std::string_view operator[](std::size_t i) const { return i < words_.size() ? words_[i] : std::string_view(); }

private:
    // Views into the text given to the constructor, which must outlive this object.
    std::vector<std::string_view> words_;
};

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<double> NumberOf(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: from_chars stops without an error at the first character it cannot
    // use, so "7018.3x" would pass as 7018.3 by the error test alone.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A signed whole number ("-12", "19"), as the SNR is given.
bool IsWholeNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return AllDigits(text);
}

// "2259Z": minutes since midnight, or nothing.
std::optional<int> MinuteOfDay(std::string_view text) {
    if (text.size() != 5 || text[4] != 'Z' || !AllDigits(text.substr(0, 4))) return std::nullopt;
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[2] - '0') * 10 + (text[3] - '0');
    if (hours > 23 || minutes > 59) return std::nullopt;
    return hours * 60 + minutes;
}

// The skimmer as the archive writes it: "-#" dropped.
std::string_view SkimmerCall(std::string_view text) {
    if (text.ends_with("-#")) text.remove_suffix(2);
    return text;
}

// The frequency as the archive writes it: "3530.0" is "3530".
std::string_view FrequencyText(std::string_view text) {
    if (text.ends_with(".0")) text.remove_suffix(2);
    return text;
}

// "2017-07-17 22:59:00": the day of the three around `now` nearest to it.
std::string DateOf(int minuteOfDay, std::int64_t now) {
    const std::int64_t today = DayOf(now);
    std::int64_t best = 0;
    std::int64_t bestDistance = -1;
    for (std::int64_t day = today - 1; day <= today + 1; ++day) {
        const std::int64_t time = day * kSecondsPerDay + minuteOfDay * 60;
        const std::int64_t distance = std::llabs(time - now);
        // A 2359Z line read at 00:01 lies 2 minutes back on yesterday's date and 23 h 58 min ahead
        // on today's, so yesterday wins. On a tie of 12 hours the earlier day stays, as only a
        // smaller distance replaces it.
        if (bestDistance < 0 || distance < bestDistance) best = time, bestDistance = distance;
    }
    return MinuteText(best) + ":00";
}

// Longer is no call but junk (or a line run together with another).
constexpr std::size_t kLongestCall = 32;

constexpr std::array<std::string_view, 3> kTypes = {"CQ", "DX", "BEACON"};

}  // namespace

std::optional<std::string> ArchiveLineOfFeed(std::string_view line, const LineList& country, std::int64_t nowUtc) {
    if (!line.starts_with("DX de ")) return std::nullopt;
    std::string_view rest = line.substr(6);
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view skimmer = SkimmerCall(Trim(rest.substr(0, colon)));
    // Splitting starts after the colon, so a frequency joined to it is still the first word.
    const Tokens words(rest.substr(colon + 1));
    // frequency, heard call, mode, SNR, "dB", then the rest up to the time.
    if (skimmer.empty() || skimmer.find(',') != std::string_view::npos || words.Size() < 7) return std::nullopt;
    const std::optional<double> kHz = NumberOf(words[0]);
    const std::string_view dx = words[1];
    const std::string_view txMode = words[2];
    if (!kHz || skimmer.size() > kLongestCall || dx.size() > kLongestCall || dx.find(',') != std::string_view::npos || txMode.find(',') != std::string_view::npos ||
        !IsWholeNumber(words[3]) || words[4] != "dB")
        return std::nullopt;
    // The time is taken from the end because the number of words before it varies with speed and
    // locator.
    const std::optional<int> minute = MinuteOfDay(words[words.Size() - 1]);
    if (!minute) return std::nullopt;

    std::string_view speed;
    std::string type;
    // Stops before the time word. In "18 WPM CQ 2259Z" the 18 becomes the speed, WPM is skipped
    // and CQ becomes the type; a word that matches nothing, such as a locator, is passed over.
    for (std::size_t i = 5; i + 1 < words.Size(); ++i) {
        const std::string_view word = words[i];
        if ((words[i + 1] == "WPM" || words[i + 1] == "BPS") && AllDigits(word)) {
            speed = word;
            ++i;
        } else if (word == "NCDXF" && words[i + 1] == "B") {
            type = "NCDXF B";
            ++i;
        } else {
            for (const std::string_view known : kTypes)
                if (word == known) type = known;
        }
    }
    // A type is required, while the speed may stay empty.
    if (type.empty()) return std::nullopt;

    const CallCountry de = CountryOfCall(country, skimmer);
    const CallCountry heard = CountryOfCall(country, dx);
    std::string out;
    out.reserve(128);
    for (const std::string_view field :
         {skimmer, std::string_view(de.prefix), std::string_view(de.continent), FrequencyText(words[0]),
          BandOfFrequency(*kHz), dx, std::string_view(heard.prefix), std::string_view(heard.continent),
          std::string_view(type), words[3]}) {
        // Ten fields, each closed by a comma; the date, speed and mode appended below make
        // thirteen, and an absent speed leaves two commas side by side.
        out.append(field).push_back(',');
    }
    out.append(DateOf(*minute, nowUtc)).append(",").append(speed).append(",").append(txMode);
    return out;
}

}  // namespace tarvonel
