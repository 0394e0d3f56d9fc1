/*
 * Turns a tally into a list of partners with position, distance and best SNR, then derives a
 * radius and a CSV from it. BuildPartnerMap sorts the partners by call, sums their spots over the
 * chosen bands and sets each apart as placed or unplaced. The other two functions read only the
 * finished map.
 */
#include "partner_map.h"

#include <cmath>
#include <algorithm>
#include <map>
#include <numbers>
#include <string_view>

#include "common/number_text.h"
#include "geodesy/great_circle.h"

namespace tarvonel {

namespace {

std::string OptionalNumber(const std::optional<double>& value) { return value ? FormatNumber(*value) : ""; }

}  // namespace

PartnerMap BuildPartnerMap(const SpotTally& tally, const LatLon& centre, std::string_view band) {
    // The 0 for an empty band is a filler: the loop below tests band.empty() first and never
    // compares it.
    const BandBook::Id only = band.empty() ? 0 : tally.Bands().Find(band);
    PartnerMap map;
    map.centre = centre;
    // In call order (byte order), as a reader of the table looks for a call.
    std::map<std::string_view, const SpotTally::Partner*> byCall;
    for (const SpotTally::Partner& partner : tally.Partners()) byCall.emplace(partner.call, &partner);
    for (const auto& [call, partner] : byCall) {
        int spots = 0;
        std::optional<double> best;
        for (const SpotTally::PartnerBand& b : partner->bands) {
            if (!band.empty() && b.band != only) continue;
            spots += static_cast<int>(b.spots);
            KeepBest(best, b.bestDb);
        }
        // A partner without spots on the chosen band is left out altogether, not counted as
        // unplaced.
        if (spots == 0) continue;
        const PartnerFix& fix = partner->fix;
        if (!fix.position || fix.bearing.empty()) {
            ++map.unplacedPartners;
            map.unplacedSpots += spots;
            KeepBest(map.unplacedBestDb, best);
            continue;
        }
        MapPartner placed;
        placed.call = std::string(call);
        placed.position = *fix.position;
        placed.bearing = fix.bearing;
        placed.distanceKm = GreatCircleKm(centre, *fix.position);
        placed.spots = spots;
        placed.bestDb = best;
        placed.source = fix.source;
        map.partners.push_back(std::move(placed));
    }
    return map;
}

// A farthest partner at 6,100 km gives ceil(2.44) = 3 rings, so 7,500 km. An empty map gives one
// ring. Beyond 20,000 km the next ring would be 22,500, past the antipode, so pi * R caps it.
double DefaultMapRadiusKm(const PartnerMap& map) {
    const double wholeEarth = std::numbers::pi * kEarthRadiusKm;
    double farthest = 0.0;
    for (const MapPartner& p : map.partners) farthest = std::max(farthest, p.distanceKm);
    return std::min(wholeEarth, std::max(kMapRingKm, std::ceil(farthest / kMapRingKm) * kMapRingKm));
}

std::string PartnerMapCsv(const PartnerMap& map) {
    std::string csv = "call,lat,lon,bearing,distance_km,spots,best_db,source\n";
    for (const MapPartner& p : map.partners) {
        csv += p.call + ',' + FormatNumber(p.position.lat) + ',' + FormatNumber(p.position.lon) + ',' + p.bearing +
               ',' + FormatNumber(std::round(p.distanceKm * 10.0) / 10.0) + ',' + std::to_string(p.spots) + ',' +
               OptionalNumber(p.bestDb) + ',' + std::string(SourceName(p.source)) + '\n';
    }
    // Four empty fields stand for lat, lon, bearing and distance, which keeps the spots in their
    // column. The line is written even when the count is 0.
    csv += std::to_string(map.unplacedPartners) + " without position,,,,," + std::to_string(map.unplacedSpots) + ',' +
           OptionalNumber(map.unplacedBestDb) + ",none\n";
    return csv;
}

}  // namespace tarvonel
