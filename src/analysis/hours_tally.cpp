/*
 * Adds up lines as they stream by and keeps none of them. Keep adds a spot of the call to its cell
 * and, with coverage, to the skimmers that heard it; Listen adds the skimmer of a timed line to
 * those listening. Both find band, hour and listener through caches held in the tally. Ids hold
 * only inside the tally that gave them, so Merge translates the other's ids before it adds its
 * sums.
 */
#include "hours_tally.h"

#include <algorithm>

#include "analysis/spot_tally.h"
#include "analysis/tally_reading.h"
#include "common/app_error.h"
#include "common/utc_time.h"

namespace tarvonel {

// The fast paths below are small and in this file, so that Listen, called for every
// line, makes no call but for what is met the first time.

BandBook::Id HoursTally::NewSpelling(const ShortKey& key, std::string_view band) {
    // A spelling's first line is the only one that can name its band.
    const BandBook::Id id = bands_.Enter(band, SpotPlace{input_, lines_});
    // One band may come in many letter cases: the look along them stays short.
    if (spellings_.size() < kMostSpellings) spellings_.push_back(Spelling{key, std::string(band), id});
    return id;
}

// Equal keys settle the match only up to kExact characters; a longer spelling must match in full
// text too. A spelling beyond the 256 kept goes through NewSpelling on each of its lines.
inline BandBook::Id HoursTally::BandOf(std::string_view band) {
    const ShortKey key = ShortKey::Of(band);
    for (const Spelling& spelling : spellings_) {
        if (spelling.key == key && (key.size <= ShortKey::kExact || spelling.text == band)) return spelling.band;
    }
    return NewSpelling(key, band);
}

// A new id is the length of listeners_ before the push, so an id is also an index there. Pushing
// only for a fresh pair keeps the two in step.
std::uint32_t HoursTally::ListenerFor(CallBook::Id call, int degree) {
    const auto [it, fresh] = listenerIds_.try_emplace({call, degree}, static_cast<std::uint32_t>(listeners_.size()));
    if (fresh) listeners_.push_back(Listener{call, degree});
    return it->second;
}

std::uint32_t HoursTally::NewListener(std::string_view skimmer, const PartnerFix& fix) {
    const std::uint32_t listener = ListenerFor(calls_.Enter(skimmer), fix.degree);
    fixListeners_.Note(fix, listener);
    return listener;
}

inline std::uint32_t HoursTally::ListenerOf(std::string_view skimmer, const PartnerFix& fix) {
    const std::uint32_t listener = fixListeners_.Find(fix);
    return listener != FixListeners::kNone ? listener : NewListener(skimmer, fix);
}

// For time 90000 the day is 1, the hour (90000 - 86400) / 3600 = 1, and the start 90000.
void HoursTally::EnterHour(std::int64_t time) {
    hour_.day = DayOf(time);
    hour_.hour = static_cast<int>((time - hour_.day * kSecondsPerDay) / 3600);
    hour_.start = hour_.day * kSecondsPerDay + hour_.hour * 3600;
}

// The initial start lies 3600 below the largest value, so start + 3600 cannot overflow and a real
// time falls before it, which makes the first call run EnterHour.
inline const HoursTally::Hour& HoursTally::HourOf(std::int64_t time) {
    // The lines of a day come in time order: most fall in the hour of the last.
    if (time < hour_.start || time >= hour_.start + 3600) EnterHour(time);
    return hour_;
}

void HoursTally::Listen(const ListeningLine& line) {
    ++lines_;
    if (!line.time) return;
    const BandBook::Id band = BandOf(line.band);
    const Hour& when = HourOf(*line.time);
    listening_.Add(when.day, when.hour, band, ListenerOf(line.skimmer, line.skimmerFix));
}

void HoursTally::Keep(const KeptSpot& spot) {
    ++lines_;
    if (!spot.time) return;
    const BandBook::Id band = BandOf(spot.band);
    const Hour when = HourOf(*spot.time);
    first_ = std::min(first_, *spot.time);
    last_ = std::max(last_, *spot.time);
    days_.Add(when.day);
    onAir_.Add(when.day * 24 + when.hour);
    Cell& cell = cells_[CellKey{band, when.hour, spot.fix.degree}];
    ++cell.spots;
    if (spot.snr) cell.snr.Add(*spot.snr);
    cell.partners.Add(calls_.Enter(spot.partner));
    cell.days.Add(when.day);
    ++spots_;
    // Uses the same listener ids as Listen, so the hearing and listening sets can be counted
    // alike.
    if (coverage_) hearing_.Add(when.day, when.hour, band, ListenerOf(spot.partner, spot.fix));
}

void HoursTally::Merge(HoursTally&& other) {
    const std::vector<BandBook::Id> band = bands_.Merge(other.bands_);
    const std::vector<CallBook::Id> call = calls_.Merge(other.calls_);
    std::vector<std::uint32_t> listener;
    listener.reserve(other.listeners_.size());
    // Needs the call ids translated first. Place i of this vector holds our id for the other's
    // listener i, found or newly made, as the two set merges below expect.
    for (const Listener& l : other.listeners_) listener.push_back(ListenerFor(call[l.call], l.degree));
    for (const auto& [key, theirs] : other.cells_) {
        Cell& mine = cells_[CellKey{band[key.band], key.hour, key.degree}];
        mine.spots += theirs.spots;
        mine.snr.Merge(theirs.snr);
        mine.partners.Unite(theirs.partners.Renumbered(call));
        mine.days.Unite(theirs.days);
    }
    listening_.Merge(other.listening_, band, listener);
    hearing_.Merge(other.hearing_, band, listener);
    spots_ += other.spots_;
    first_ = std::min(first_, other.first_);
    last_ = std::max(last_, other.last_);
    days_.Unite(other.days_);
    onAir_.Unite(other.onAir_);
}

HoursTally ReadHoursTally(const std::vector<SpotInput>& inputs, RoadSetup setup, bool coverage) {
    if (coverage && setup.query.side != Side::Heard) {
        throw AppError("Coverage is known only on the heard side: the skimmers that listened for the call");
    }
    setup.query.everyLine = coverage;
    HoursTally total(0, coverage);
    ReadIntoTally<HoursTally>(inputs, setup, total, [&](std::size_t index) { return HoursTally(index, coverage); });
    return total;
}

}  // namespace tarvonel
