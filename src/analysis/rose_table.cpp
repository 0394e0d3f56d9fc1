#include "rose_table.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "common/app_error.h"
#include "common/number_text.h"

namespace tarvonel {

namespace {

constexpr int kNoBearing = 1000;  // sorts after every sector start

struct Group {
    int spots = 0;
    std::set<std::string_view> partners;
    std::vector<double> snrs;
};

std::optional<double> Median(std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    const std::size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half), values.end());
    const double upper = values[half];
    if (values.size() % 2 == 1) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half));
    return (lower + upper) / 2.0;
}

std::string OneDecimal(double value) { return FormatNumber(std::round(value * 10.0) / 10.0); }

}  // namespace

void CheckSectorDegrees(int sectorDegrees) {
    if (sectorDegrees < 1 || sectorDegrees > 360 || 360 % sectorDegrees != 0)
        throw AppError("Sector size must divide 360 (got " + std::to_string(sectorDegrees) + ")");
}

int SectorStart(int bearing, int sectorDegrees) {
    const int normal = ((bearing % 360) + 360) % 360;
    return normal / sectorDegrees * sectorDegrees;
}

std::vector<RoseRow> BuildRoseTable(const std::vector<BeaconSpot>& spots, int sectorDegrees, bool byBand) {
    CheckSectorDegrees(sectorDegrees);
    static const std::string kAll = "all";
    std::map<std::tuple<std::string_view, int>, Group> groups;
    for (const BeaconSpot& spot : spots) {
        const int from = spot.bearing ? SectorStart(*spot.bearing, sectorDegrees) : kNoBearing;
        Group& group = groups[{byBand ? std::string_view(spot.band) : std::string_view(kAll), from}];
        ++group.spots;
        group.partners.insert(spot.partner);
        if (spot.snr) group.snrs.push_back(*spot.snr);
    }
    std::vector<RoseRow> rows;
    rows.reserve(groups.size());
    for (auto& [key, group] : groups) {
        RoseRow row;
        row.band = std::string(std::get<0>(key));
        const int from = std::get<1>(key);
        if (from != kNoBearing) {
            row.from = from;
            row.to = from + sectorDegrees;
        }
        row.spots = group.spots;
        row.partners = static_cast<int>(group.partners.size());
        if (!group.snrs.empty()) row.maxDb = *std::max_element(group.snrs.begin(), group.snrs.end());
        row.medianDb = Median(group.snrs);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string RoseTableCsv(const std::vector<RoseRow>& rows) {
    std::string csv = "band,from,to,spots,partners,median_db,max_db\n";
    for (const RoseRow& row : rows) {
        csv += row.band + ',';
        csv += row.from ? std::to_string(*row.from) + ',' + std::to_string(row.to) : std::string("none,");
        csv += ',' + std::to_string(row.spots) + ',' + std::to_string(row.partners) + ',';
        if (row.medianDb) csv += OneDecimal(*row.medianDb);
        csv += ',';
        if (row.maxDb) csv += FormatNumber(*row.maxDb);
        csv += '\n';
    }
    return csv;
}

}  // namespace tarvonel
