/*
 * Pairs the SNRs of two calls that one partner reported on one band in one time slot. Keep files
 * each usable spot under such a key, as a counted value in a list whose cells lie in one shared
 * pool. Merge folds in another tally, whose partner and band numbers mean nothing here until they
 * are renumbered. Pairs is for the finished total: it walks the keys and subtracts the medians
 * where both calls are present. CompareCalls runs the whole reading and adds the side, calls and
 * grid, which a tally does not hold.
 */
#include "compare_tally.h"

#include <algorithm>

#include "analysis/snr_counts.h"
#include "analysis/spot_tally.h"
#include "analysis/tally_reading.h"
#include "common/app_error.h"

namespace tarvonel {

namespace {

constexpr int kMostSlotMinutes = 1440;  // a day

// Rounded down, also below 0 (a time before 1970).
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    // C++ division drops the fraction towards zero, so -1 / 60 gives 0 with remainder -1; the
    // signs differ, and the result becomes -1. Without this step the seconds just before and just
    // after 1970 would share a minute.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

void CheckSlotMinutes(int slotMinutes) {
    if (slotMinutes < 1 || slotMinutes > kMostSlotMinutes)
        throw AppError("The slot must be a whole number of minutes from 1 to " + std::to_string(kMostSlotMinutes) +
                       " (got " + std::to_string(slotMinutes) + ")");
}

std::size_t CompareTally::KeyHash::operator()(const Key& key) const noexcept {
    // Each part spread by an odd constant (Knuth's multiplicative hashing), then
    // the high bits folded down: slots of one partner differ only in low bits.
    std::uint64_t h = static_cast<std::uint64_t>(key.slot) * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<std::uint64_t>(key.partner) << 8 | key.band) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

CompareTally::CompareTally(std::size_t input, int slotMinutes) : input_(input), slotMinutes_(slotMinutes) {
    // Keep divides by the slot length, so a zero must not get past the constructor.
    CheckSlotMinutes(slotMinutes);
}

// A partner's number is its index in partners_, so the vector and the map must grow together. The
// lookup takes the view as it is; a string is built only for a new partner.
std::uint32_t CompareTally::PartnerCalled(std::string_view call) {
    if (const auto it = partnerIds_.find(call); it != partnerIds_.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(partners_.size());
    partners_.push_back(Partner{std::string(call), std::nullopt, kNoBearing});
    partnerIds_.emplace(std::string(call), id);
    return id;
}

void CompareTally::NoteBearing(std::uint32_t partner, SpotPlace place, int degree) {
    Partner& p = partners_[partner];
    // The lowest place wins, not the first to arrive, so the bearing does not depend on the order
    // in which tallies are merged.
    if (p.firstOfA && *p.firstOfA <= place) return;
    p.firstOfA = place;
    p.degree = degree;
}

// Three times a value of call 1 is stored as 3 << 1 | 1 = 7; two more add 4, giving 11, which is
// five times and still call 1. Adding times << 1 never touches the call bit.
void CompareTally::AddSnr(std::uint32_t& head, std::uint32_t call, double db, std::uint32_t times) {
    for (std::uint32_t i = head; i != kNoCell; i = cells_[i].next) {
        if ((cells_[i].timesAndCall & 1) == call && cells_[i].db == db) {
            cells_[i].timesAndCall += times << 1;
            return;
        }
    }
    // The new cell goes in front and takes the old head as its next. `head` refers to a value in
    // keys_, not into cells_, so it survives the pool's growth.
    cells_.push_back(SnrCell{db, head, times << 1 | call});
    head = static_cast<std::uint32_t>(cells_.size() - 1);
}

void CompareTally::NoteTime(std::optional<std::int64_t> time) {
    if (!time) return;
    if (!firstTime_ || *time < *firstTime_) firstTime_ = time;
    if (!lastTime_ || *time > *lastTime_) lastTime_ = time;
}

void CompareTally::Keep(const KeptSpot& spot) {
    // A call other than 0 or 1 would index past spots_ and spill out of the one bit a cell has for
    // it. Spots left out here use up no place number.
    if (!spot.snr || !spot.time || spot.call < 0 || spot.call > 1) return;
    const SpotPlace place{input_, kept_++};
    const auto call = static_cast<std::uint32_t>(spot.call);
    const BandBook::Id band = bands_.Enter(spot.band, place);
    const std::uint32_t partner = PartnerCalled(spot.partner);
    // A partner that only B has keeps kNoBearing, but it cannot form a pair either, and Pairs
    // drops it.
    if (call == 0) {
        NoteBearing(partner, place, spot.fix.degree);
    }
    // Whole minutes since 1970, then whole slots of them.
    const std::int64_t slot = FloorDivide(FloorDivide(*spot.time, 60), slotMinutes_);
    AddSnr(keys_.try_emplace(Key{slot, partner, band}, kNoCell).first->second, call, *spot.snr + 0.0, 1);
    ++spots_[call];
    NoteTime(spot.time);
}

void CompareTally::Merge(CompareTally&& other) {
    if (other.slotMinutes_ != slotMinutes_) throw AppError("Comparisons of different slots cannot be merged");
    const std::vector<BandBook::Id> band = bands_.Merge(other.bands_);
    std::vector<std::uint32_t> partner;
    partner.reserve(other.partners_.size());
    // Builds the map from their partner numbers to the ones here, at the same index, before the
    // keys that need it are copied.
    for (const Partner& theirs : other.partners_) {
        partner.push_back(PartnerCalled(theirs.call));
        if (theirs.firstOfA) NoteBearing(partner.back(), *theirs.firstOfA, theirs.degree);
    }
    for (const auto& [key, head] : other.keys_) {
        // A key that both tallies hold gets its counts added up, as if all its spots had been kept
        // in one.
        std::uint32_t& mine = keys_.try_emplace(Key{key.slot, partner[key.partner], band[key.band]}, kNoCell).first->second;
        for (std::uint32_t i = head; i != kNoCell; i = other.cells_[i].next) {
            const SnrCell& cell = other.cells_[i];
            AddSnr(mine, cell.timesAndCall & 1, cell.db, cell.timesAndCall >> 1);
        }
    }
    other.keys_ = {};
    other.cells_ = {};
    for (std::size_t call = 0; call < spots_.size(); ++call) spots_[call] += other.spots_[call];
    NoteTime(other.firstTime_);
    NoteTime(other.lastTime_);
}

ComparePairs CompareTally::Pairs() const {
    ComparePairs pairs;
    pairs.slotMinutes = slotMinutes_;
    const std::vector<BandBook::Id> order = bands_.InOrder();
    std::vector<std::size_t> rank(bands_.Count(), 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Turns a band's number into its position in the result: an order of 2, 0, 1 gives band 2
        // rank 0, band 0 rank 1 and band 1 rank 2.
        rank[order[i]] = i;
        pairs.bands.push_back(bands_.Name(order[i]));
    }
    SnrCounts snrs[2];  // one key's SNRs of each call
    std::optional<std::int64_t> firstSlot, lastSlot;  // of the keys that pair
    std::vector<PartnerPairs> partners(partners_.size());
    for (std::size_t i = 0; i < partners.size(); ++i) {
        partners[i].call = partners_[i].call;
        partners[i].degree = partners_[i].degree;
    }
    for (const auto& [key, head] : keys_) {
        snrs[0].Clear();
        snrs[1].Clear();
        for (std::uint32_t i = head; i != kNoCell; i = cells_[i].next) {
            snrs[cells_[i].timesAndCall & 1].Add(cells_[i].db, cells_[i].timesAndCall >> 1);
        }
        // Only a key with both calls makes a pair; this also ensures that both medians below
        // exist.
        if (snrs[0].Total() == 0 || snrs[1].Total() == 0) continue;
        // + 0.0: a difference of -0 is counted as 0.
        partners[key.partner].bands[rank[key.band]].Add(*snrs[0].Median() - *snrs[1].Median() + 0.0);
        if (!firstSlot || key.slot < *firstSlot) firstSlot = key.slot;
        if (!lastSlot || key.slot > *lastSlot) lastSlot = key.slot;
    }
    // This has to wait until the loop is done: key.partner indexes this vector, and erasing shifts
    // the entries.
    std::erase_if(partners, [](const PartnerPairs& partner) { return partner.bands.empty(); });
    SetPartnerPairs(pairs, std::move(partners));
    pairs.spots = spots_;
    pairs.firstTime = firstTime_;
    pairs.lastTime = lastTime_;
    // The pairs' own span, which may be much shorter than the spots': from the start
    // of the first pair's slot to the last second of the last pair's.
    const std::int64_t slotSeconds = std::int64_t{slotMinutes_} * 60;
    // A single pair in slot 6 of 10 minutes spans seconds 3600 to 4199.
    if (firstSlot) pairs.firstPairTime = *firstSlot * slotSeconds;
    if (lastSlot) pairs.lastPairTime = (*lastSlot + 1) * slotSeconds - 1;
    return pairs;
}

ComparePairs CompareCalls(const std::vector<SpotInput>& inputs, const RoadSetup& setup, int slotMinutes) {
    CheckSlotMinutes(slotMinutes);
    const std::vector<std::string>& calls = setup.query.calls;
    if (calls.size() != 2 || calls[0] == calls[1]) throw AppError("A comparison needs two different calls");
    CompareTally total(0, slotMinutes);
    ReadIntoTally<CompareTally>(inputs, setup, total,
                                [slotMinutes](std::size_t index) { return CompareTally(index, slotMinutes); });
    ComparePairs pairs = total.Pairs();
    pairs.side = setup.query.side;
    pairs.calls = {calls[0], calls[1]};
    pairs.grid = setup.refGrid;
    return pairs;
}

}  // namespace tarvonel
