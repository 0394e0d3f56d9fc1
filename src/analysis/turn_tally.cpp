/*
 * Pairs the spots one call got while it switched between two antennas. Keep stores spots by
 * partner and band, Merge joins such stores, and only Pairs applies the plan, since the default
 * start depends on the earliest spot of the whole reading. Pairs numbers the turns from the start,
 * sorts one partner's spots on one band by time and matches each A turn with the B turn that
 * follows. CompareTurns runs these steps and labels the result with the antenna names.
 */
#include "turn_tally.h"

#include <algorithm>

#include "analysis/tally_reading.h"
#include "common/app_error.h"
#include "common/text_rules.h"
#include "common/utc_time.h"

namespace tarvonel {

namespace {

constexpr int kMostTurnMinutes = 1440;  // a day

// The turn of a time at or after the start: whole turns since it.
std::int64_t TurnSince(std::int64_t time, std::int64_t start, std::int64_t turnSeconds) {
    // Division drops the fraction toward zero, so a time up to a turn before the start would also
    // give 0; Pairs leaves such times out before it calls this.
    return (time - start) / turnSeconds;
}

// The start of the turn that holds `time`, turns counted from midnight UTC of its
// day, so that 10-minute turns start at :00, :10, ... as a station would switch.
std::int64_t TurnStartOf(std::int64_t time, std::int64_t turnSeconds) {
    // For 12:34:56 and 10-minute turns, 45296 / 600 = 75 whole turns, which is 45000 seconds after
    // midnight, or 12:30.
    const std::int64_t midnight = DayOf(time) * kSecondsPerDay;
    return midnight + (time - midnight) / turnSeconds * turnSeconds;
}

}  // namespace

std::optional<std::int64_t> TurnTime(std::string_view text) {
    // The length is that of "YYYY-MM-DD HH:MM"; it keeps out text of another length before the
    // seconds are added for the parser.
    if (text.size() != 16) return std::nullopt;
    return ParseUtcTime(std::string(text) + ":00");
}

std::optional<std::array<std::string, 2>> AntennaNames(std::string_view text) {
    if (Trim(text).empty()) return std::array<std::string, 2>{"antenna A", "antenna B"};
    const std::size_t comma = text.find(',');
    // Exactly one comma is accepted, so a name can't hold one itself.
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
    std::array<std::string, 2> names{std::string(Trim(text.substr(0, comma))), std::string(Trim(text.substr(comma + 1)))};
    if (names[0].empty() || names[1].empty() || names[0] == names[1]) return std::nullopt;
    return names;
}

void CheckTurnMinutes(int minutes) {
    if (minutes < 1 || minutes > kMostTurnMinutes)
        throw AppError("The turn must be a whole number of minutes from 1 to " + std::to_string(kMostTurnMinutes) +
                       " (got " + std::to_string(minutes) + ")");
}

std::string ShortTurnText(int minutes) {
    // Callers take the empty text as nothing to warn of.
    if (minutes >= kRespotMinutes) return {};
    return "turns of " + std::to_string(minutes) + " minutes give few pairs: a skimmer spots a station again on the "
           "same frequency only after " + std::to_string(kRespotMinutes) +
           " minutes, so most such turns hold no new spot unless the station moves a little in frequency";
}

TurnTally::Partner& TurnTally::PartnerCalled(std::string_view call) {
    // The transparent hash lets the lookup use the view as it is; a string is built only for a new
    // partner.
    if (const auto it = partners_.find(call); it != partners_.end()) return it->second;
    return partners_.emplace(std::string(call), Partner{}).first->second;
}

void TurnTally::NoteBearing(Partner& partner, SpotPlace place, int degree) {
    // The lowest place wins, whatever order the spots and tallies come in, so the bearing doesn't
    // depend on the order of merging.
    if (partner.first && *partner.first <= place) return;
    partner.first = place;
    partner.degree = degree;
}

void TurnTally::Keep(const KeptSpot& spot) {
    // Only the first call of the query is tallied. A spot left out here takes no number, and its
    // band is not entered.
    if (!spot.snr || !spot.time || spot.call != 0) return;
    const SpotPlace place{input_, kept_++};
    const BandBook::Id band = bands_.Enter(spot.band, place);
    Partner& partner = PartnerCalled(spot.partner);
    NoteBearing(partner, place, spot.fix.degree);
    // Adding 0.0 changes no number except a negative zero, which becomes plain 0.
    partner.bands[band].push_back(Spot{*spot.time, *spot.snr + 0.0, place});
    if (!firstTime_ || *spot.time < *firstTime_) firstTime_ = spot.time;
}

void TurnTally::Merge(TurnTally&& other) {
    const std::vector<BandBook::Id> band = bands_.Merge(other.bands_);
    for (auto& [call, theirs] : other.partners_) {
        Partner& mine = PartnerCalled(call);
        if (theirs.first) NoteBearing(mine, *theirs.first, theirs.degree);
        for (auto& [id, spots] : theirs.bands) {
            // The other tally's band id is translated first. Its spots are appended without
            // sorting, as Pairs sorts them itself.
            std::vector<Spot>& into = mine.bands[band[id]];
            into.insert(into.end(), spots.begin(), spots.end());
        }
    }
    other.partners_ = {};
    if (other.firstTime_ && (!firstTime_ || *other.firstTime_ < *firstTime_)) firstTime_ = other.firstTime_;
}

ComparePairs TurnTally::Pairs(const TurnPlan& plan) const {
    CheckTurnMinutes(plan.minutes);
    ComparePairs pairs;
    pairs.turnMinutes = plan.minutes;
    pairs.slotMinutes = plan.minutes;
    const std::vector<BandBook::Id> order = bands_.InOrder();
    // Maps a band id to its index in pairs.bands, so the differences below are filed under the
    // same index as the band's name.
    std::vector<std::size_t> rank(bands_.Count(), 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        rank[order[i]] = i;
        pairs.bands.push_back(bands_.Name(order[i]));
    }
    const std::int64_t turnSeconds = std::int64_t{plan.minutes} * 60;
    if (!firstTime_) return pairs;
    const std::int64_t start = plan.start ? *plan.start : TurnStartOf(*firstTime_, turnSeconds);
    // Even turns are A when the first is A. Otherwise turn 0 gives true == false, so B, and turn 1
    // gives false == false, so A.
    auto isA = [&](std::int64_t turn) { return (turn % 2 == 0) == plan.firstIsA; };

    std::vector<PartnerPairs> partners;
    std::vector<std::pair<std::int64_t, Spot>> inTurns;  // (turn, spot) of one partner and band, in time order
    for (const auto& [call, partner] : partners_) {
        PartnerPairs found{call, partner.degree, {}};
        for (const auto& [band, spots] : partner.bands) {
            inTurns.clear();
            for (const Spot& spot : spots) {
                // The window includes its start and excludes its end.
                if (spot.time < start || (plan.end && spot.time >= *plan.end)) continue;
                inTurns.emplace_back(TurnSince(spot.time, start, turnSeconds), spot);
                ++pairs.spots[isA(inTurns.back().first) ? 0 : 1];
                if (!pairs.firstTime || spot.time < *pairs.firstTime) pairs.firstTime = spot.time;
                if (!pairs.lastTime || spot.time > *pairs.lastTime) pairs.lastTime = spot.time;
            }
            // Equal times are ordered by place, so the pairing is the same however the tallies
            // were merged.
            std::sort(inTurns.begin(), inTurns.end(), [](const auto& a, const auto& b) {
                return a.second.time != b.second.time ? a.second.time < b.second.time : a.second.place < b.second.place;
            });
            // Each A turn's spots against those of the B turn right after it, the
            // i-th with the i-th: the nearest in time that no other pair took.
            for (std::size_t i = 0; i < inTurns.size();) {
                // The spots from i to j are one turn, those from j to end the next one, empty if
                // that turn has no spot. With turns 0, 0, 0, 1, 1, 3 and A first, i = 0, j = 3 and
                // end = 5: spot 0 pairs with 3 and 1 with 4, and the third A spot stays without a
                // partner.
                std::size_t j = i;
                while (j < inTurns.size() && inTurns[j].first == inTurns[i].first) ++j;
                std::size_t end = j;
                while (end < inTurns.size() && inTurns[end].first == inTurns[i].first + 1) ++end;
                if (isA(inTurns[i].first)) {
                    for (std::size_t a = i, b = j; a < j && b < end; ++a, ++b) {
                        // A positive difference means A was louder: 20 dB against 14 dB adds 6.
                        found.bands[rank[band]].Add(inTurns[a].second.snr - inTurns[b].second.snr);
                        // The span of the pairs, as the two-call compare gives it.
                        const std::int64_t from = inTurns[a].second.time, to = inTurns[b].second.time;
                        // The A spot lies in the earlier turn, so the earliest time can only come
                        // from A's side and the latest only from B's.
                        if (!pairs.firstPairTime || from < *pairs.firstPairTime) pairs.firstPairTime = from;
                        if (!pairs.lastPairTime || to > *pairs.lastPairTime) pairs.lastPairTime = to;
                    }
                }
                // Moves on by one turn, not two: after a gap the next group may be an A turn. A B
                // turn reached here is passed over, so B then A is not paired.
                i = j;
            }
        }
        // A partner without a pair is dropped here, though its spots are already in the counts and
        // the time span.
        if (!found.bands.empty()) partners.push_back(std::move(found));
    }
    SetPartnerPairs(pairs, std::move(partners));
    return pairs;
}

ComparePairs CompareTurns(const std::vector<SpotInput>& inputs, const RoadSetup& setup, const TurnPlan& plan,
                          const std::array<std::string, 2>& names) {
    CheckTurnMinutes(plan.minutes);
    const std::vector<std::string>& calls = setup.query.calls;
    if (calls.size() != 1) throw AppError("A comparison in turns needs one call");
    TurnTally total(0);
    ReadIntoTally<TurnTally>(inputs, setup, total, [](std::size_t index) { return TurnTally(index); });
    ComparePairs pairs = total.Pairs(plan);
    pairs.side = setup.query.side;
    pairs.calls = names;
    // The antenna names stand where two calls would, so the call itself is kept here.
    pairs.station = calls[0];
    pairs.grid = setup.refGrid;
    return pairs;
}

}  // namespace tarvonel
