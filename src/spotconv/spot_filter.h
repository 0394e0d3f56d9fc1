#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spotconv/spot_sink.h"

namespace tarvonel {

// Which kept spots an analysis looks at, chosen by the user (--band, --mode...).
// Every list is matched ignoring case; an empty list and an empty value take every
// spot. Applied once, on the road's kept spots (FilteredSink), before any tally.
struct SpotFilter {
    struct Hours {
        int first = 0;  // UTC hours of the day, both included; first > last wraps past midnight
        int last = 23;
    };
    std::vector<std::string> bands;     // field 5, e.g. "20m"
    std::vector<std::string> modes;     // field 13 (tx_mode), or "CW" for a speed in WPM
    std::vector<std::string> types;     // field 9 (mode): CQ, DX, BEACON, NCDXF B
    std::optional<std::int64_t> from;   // seconds since 1970 UTC, both ends included
    std::optional<std::int64_t> to;
    std::optional<Hours> hours;
    std::vector<std::string> deConts;   // field 3, the skimmer's continent
    std::vector<std::string> dxConts;   // field 8, the continent of the station heard
    std::vector<std::string> skimmers;  // field 1
    std::vector<std::string> partners;  // field 6
    std::optional<double> minSnr;       // dB, included

    enum class Verdict { Pass, Fail, UnknownMode };

    bool Empty() const;
    // A spot's fate; UnknownMode when only --mode could not tell (no tx_mode and
    // no speed in WPM), which leaves it out too.
    Verdict Judge(const KeptSpot& spot) const;
    // A line of every line's listening: judged on what it holds (band, time,
    // skimmer); the other choices are the spots'.
    bool TakesListening(const ListeningLine& line) const;

    // What the filters say in a subtitle or a table's comment line, parts joined by
    // " · ": "20m · CW · EU skimmers · 18–22 UTC"; empty without a filter.
    std::string Description() const;
    // The filters as options, for messages: "--band 6m --mode CW".
    std::string OptionsText() const;
};

// The mode of a spot line for --mode: its tx_mode (field 13), or "CW" when that
// field is missing or empty and the speed (field 12) is in WPM; empty when unknown.
std::string_view SpotMode(std::string_view line);

// The sink that hands `inner` the spots `filter` takes, and counts, per call of
// the query, the spots before the filter, after it and of unknown mode.
class FilteredSink : public SpotSink {
public:
    struct Counts {
        std::uint64_t before = 0;
        std::uint64_t passed = 0;
        std::uint64_t unknownMode = 0;
    };
    FilteredSink(SpotSink& inner, const SpotFilter& filter, std::size_t calls)
        : inner_(inner), filter_(filter), counts_(calls) {}

    void Keep(const KeptSpot& spot) override;
    void Listen(const ListeningLine& line) override {
        if (filter_.TakesListening(line)) inner_.Listen(line);
    }
    void Finish(const ConversionCounts& counts) override { inner_.Finish(counts); }

    const std::vector<Counts>& CountsByCall() const { return counts_; }

private:
    SpotSink& inner_;
    const SpotFilter& filter_;
    std::vector<Counts> counts_;
};

// "no spot of HG17WP passes --band 6m (3,228 before the filter)", or empty text when
// some spot passed or none was there; and the note of spots --mode could not tell.
std::string NoSpotPassesWarning(const std::string& call, const SpotFilter& filter, const FilteredSink::Counts& counts);
std::string UnknownModeWarning(const std::string& call, const FilteredSink::Counts& counts);

}  // namespace tarvonel
