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

void KeepBest(std::optional<double>& best, const std::optional<double>& snr) {
    if (snr && (!best || *snr > *best)) best = snr;
}

std::string OptionalNumber(const std::optional<double>& value) { return value ? FormatNumber(*value) : ""; }

}  // namespace

PartnerMap BuildPartnerMap(const std::vector<BeaconSpot>& spots, const LatLon& centre) {
    struct Seen {
        const BeaconSpot* first = nullptr;
        int spots = 0;
        std::optional<double> best;
    };
    std::map<std::string_view, Seen> byCall;
    for (const BeaconSpot& spot : spots) {
        Seen& seen = byCall[spot.partner];
        if (!seen.first) seen.first = &spot;
        ++seen.spots;
        KeepBest(seen.best, spot.snr);
    }
    PartnerMap map;
    map.centre = centre;
    for (const auto& [call, seen] : byCall) {
        const PartnerFix& fix = seen.first->fix;
        if (!fix.position || fix.bearing.empty()) {
            ++map.unplacedPartners;
            map.unplacedSpots += seen.spots;
            KeepBest(map.unplacedBestDb, seen.best);
            continue;
        }
        MapPartner partner;
        partner.call = std::string(call);
        partner.position = *fix.position;
        partner.bearing = fix.bearing;
        partner.distanceKm = GreatCircleKm(centre, *fix.position);
        partner.spots = seen.spots;
        partner.bestDb = seen.best;
        partner.source = fix.source;
        map.partners.push_back(std::move(partner));
    }
    return map;
}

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
               OptionalNumber(p.bestDb) + ',' + (p.source == PartnerFix::Source::Skim ? "skim" : "country") + '\n';
    }
    csv += std::to_string(map.unplacedPartners) + " without position,,,,," + std::to_string(map.unplacedSpots) + ',' +
           OptionalNumber(map.unplacedBestDb) + ",none\n";
    return csv;
}

}  // namespace tarvonel
