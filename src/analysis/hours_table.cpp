#include "hours_table.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "analysis/rose_table.h"
#include "common/number_text.h"

namespace tarvonel {

namespace {

constexpr int kNoHourSector = 1000;  // sorts after every sector start

struct HourGroup {
    std::uint64_t spots = 0;
    SnrCounts snr;
    SortedIds<CallBook::Id> partners;
    SortedIds<std::int64_t> days;
    std::uint64_t listening = 0;
    std::uint64_t hearing = 0;
};
using HourGroupKey = std::tuple<std::size_t, int, int>;  // band place, hour, sector start
using HourGroups = std::map<HourGroupKey, HourGroup>;

// The listeners as the table sees them: each one's sector, and the first listener
// of its (call, sector), since a skimmer met with two bearings in one sector is one
// skimmer there.
struct ListenerSectors {
    std::vector<int> sector;
    std::vector<std::uint32_t> first;
    bool onePerPair = true;  // every listener is the first of its pair

    ListenerSectors(const HoursTally& tally, int sectorDegrees) {
        std::map<std::pair<CallBook::Id, int>, std::uint32_t> firsts;
        for (const HoursTally::Listener& listener : tally.Listeners()) {
            const int start = listener.degree == kNoBearing ? kNoHourSector
                                                                          : SectorStart(listener.degree, sectorDegrees);
            const auto id = static_cast<std::uint32_t>(sector.size());
            sector.push_back(start);
            first.push_back(firsts.try_emplace({listener.call, start}, id).first->second);
            onePerPair = onePerPair && first.back() == id;
        }
    }
};

// Adds to `count` of each group the distinct (day, skimmer) pairs of the sets: for
// each day and hour, the listeners of the bands of one place together; with
// `onlyHours`, only in those hours (hours since 1970, sorted). A year holds some
// hundred thousand sets of a few hundred listeners each: they are counted in a
// plain array by place, hour and sector first.
void CountPairs(const HourListeners& listeners, std::size_t places, const std::vector<std::size_t>& place,
                const ListenerSectors& sectors, int sectorDegrees, HourGroups& groups, std::uint64_t HourGroup::*count,
                const std::vector<std::int64_t>* onlyHours = nullptr) {
    const int slots = 360 / sectorDegrees + 1;  // the last for no bearing
    auto slotOf = [&](int sector) { return sector == kNoHourSector ? slots - 1 : sector / sectorDegrees; };
    std::vector<int> listenerSlot;
    listenerSlot.reserve(sectors.sector.size());
    for (int sector : sectors.sector) listenerSlot.push_back(slotOf(sector));
    std::vector<std::uint64_t> counts(places * 24 * static_cast<std::size_t>(slots), 0);

    const auto& sets = listeners.Sets();
    std::map<std::size_t, ListenerSet> joined;  // by band place, for the hour at hand
    std::vector<std::uint32_t> firsts;
    auto countHour = [&](int hour) {
        for (auto& [bandPlace, set] : joined) {
            if (!sectors.onePerPair) {
                firsts.clear();
                set.ForEach([&](std::uint32_t l) { firsts.push_back(sectors.first[l]); });
                set = ListenerSet::Of(firsts);
            }
            std::uint64_t* row = &counts[(bandPlace * 24 + static_cast<std::size_t>(hour)) * static_cast<std::size_t>(slots)];
            set.ForEach([&](std::uint32_t l) { ++row[listenerSlot[l]]; });
        }
        joined.clear();
    };
    for (auto it = sets.begin(); it != sets.end(); ++it) {
        const HourListeners::Key& key = it->first;
        // A whole hour is passed over or not, so nothing of it is left in `joined`.
        if (onlyHours && !std::binary_search(onlyHours->begin(), onlyHours->end(), key.day * 24 + key.hour)) continue;
        joined[place[key.band]].Unite(it->second);
        const auto next = std::next(it);
        if (next == sets.end() || next->first.day != key.day || next->first.hour != key.hour) countHour(key.hour);
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0) continue;
        const auto slot = static_cast<int>(i % static_cast<std::size_t>(slots));
        const int sector = slot == slots - 1 ? kNoHourSector : slot * sectorDegrees;
        const auto hour = static_cast<int>(i / static_cast<std::size_t>(slots) % 24);
        groups[{i / static_cast<std::size_t>(slots) / 24, hour, sector}].*count += counts[i];
    }
}

// part / whole with three decimals, rounded half up, in whole numbers: no printf,
// whose decimal mark follows the locale (which Qt sets from the environment).
std::string ShareText(std::uint64_t part, std::uint64_t whole) {
    const std::uint64_t thousandths = (part * 2000 + whole) / (2 * whole);
    std::string fraction = std::to_string(thousandths % 1000);
    return std::to_string(thousandths / 1000) + '.' + std::string(3 - fraction.size(), '0') + fraction;
}

}  // namespace

HoursTable BuildHoursTable(const HoursTally& tally, const HoursChoice& choice) {
    CheckSectorDegrees(choice.sectorDegrees);
    const BandBook& bands = tally.Bands();
    // Every band's place in frequency order; "all" is one place.
    std::vector<std::size_t> place(bands.Count(), 0);
    std::vector<std::string> names{"all"};
    if (choice.byBand) {
        names.clear();
        for (BandBook::Id id : bands.InOrder()) {
            place[id] = names.size();
            names.push_back(bands.Name(id));
        }
    }
    auto sectorOf = [&](int degree) {
        return degree == kNoBearing ? kNoHourSector : SectorStart(degree, choice.sectorDegrees);
    };

    HourGroups groups;
    for (const auto& [key, cell] : tally.Cells()) {
        HourGroup& group = groups[{place[key.band], key.hour, sectorOf(key.degree)}];
        group.spots += cell.spots;
        group.snr.Merge(cell.snr);
        group.partners.Unite(cell.partners);
        group.days.Unite(cell.days);
    }
    if (choice.coverage) {
        const ListenerSectors sectors(tally, choice.sectorDegrees);
        // Listening counts only while the call was on the air: over a week, a call
        // on the air on two days would otherwise seem unheard on the other five.
        CountPairs(tally.Listening(), names.size(), place, sectors, choice.sectorDegrees, groups, &HourGroup::listening,
                   &tally.OnAirHours().Ids());
        CountPairs(tally.Hearing(), names.size(), place, sectors, choice.sectorDegrees, groups, &HourGroup::hearing);
    }

    HoursTable table;
    table.choice = choice;
    table.hoursOnAir = tally.OnAirHours().Size();
    for (const auto& [key, group] : groups) {
        if (group.spots == 0 && !(choice.coverage && group.listening > 0)) continue;
        const auto& [bandPlace, hour, sector] = key;
        if (table.bands.empty() || table.bands.back() != names[bandPlace]) table.bands.push_back(names[bandPlace]);
        HoursRow row;
        row.band = names[bandPlace];
        row.hour = hour;
        if (sector != kNoHourSector) {
            row.from = sector;
            row.to = sector + choice.sectorDegrees;
        }
        row.spots = group.spots;
        row.partners = group.partners.Size();
        row.days = group.days.Size();
        row.medianDb = group.snr.Median();
        row.listening = group.listening;
        row.hearing = group.hearing;
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::optional<double> HeardShare(const HoursRow& row) {
    if (row.listening == 0) return std::nullopt;
    return static_cast<double>(row.hearing) / static_cast<double>(row.listening);
}

std::string HoursTableCsv(const HoursTable& table) {
    const bool coverage = table.choice.coverage;
    std::string csv = "band,hour,from,to,spots,partners,days,median_db";
    csv += coverage ? ",listening,heard_share\n" : "\n";
    for (const HoursRow& row : table.rows) {
        csv += row.band + ',' + std::to_string(row.hour) + ',';
        csv += row.from ? std::to_string(*row.from) + ',' + std::to_string(row.to) : std::string("none,");
        csv += ',' + std::to_string(row.spots) + ',' + std::to_string(row.partners) + ',' + std::to_string(row.days) + ',';
        if (row.medianDb) csv += FormatNumber(*row.medianDb);
        if (coverage) {
            csv += ',' + std::to_string(row.listening) + ',';
            if (row.listening > 0) csv += ShareText(row.hearing, row.listening);
        }
        csv += '\n';
    }
    return csv;
}

}  // namespace tarvonel
