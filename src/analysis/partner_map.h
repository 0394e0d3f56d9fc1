#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/spot_tally.h"
#include "geodesy/locator.h"

namespace tarvonel {

// The map's range rings stand this far apart.
inline constexpr double kMapRingKm = 2500.0;

// One partner of the call placed on the map.
struct MapPartner {
    std::string call;
    LatLon position;          // the point its bearing was taken to
    std::string bearing;      // whole degrees as text
    double distanceKm = 0.0;  // great circle from the map's centre
    int spots = 0;
    std::optional<double> bestDb;  // none when no spot has a numeric SNR
    PartnerFix::Source source = PartnerFix::Source::Skim;  // how its position was found
};

struct PartnerMap {
    LatLon centre;                    // the reference grid's point
    std::vector<MapPartner> partners;  // in call order (text order)
    int unplacedPartners = 0;          // partners whose bearing found no position
    int unplacedSpots = 0;
    std::optional<double> unplacedBestDb;
};

// The call's partners, each placed at the position of its first spot's fix; with a
// band (any case), only that band's spots count and only its partners are shown.
PartnerMap BuildPartnerMap(const SpotTally& tally, const LatLon& centre, std::string_view band = {});

// The map's radius when none is asked for: the farthest partner, rounded up to the
// next 2,500 km ring, at least one ring and at most the whole earth (pi * R).
double DefaultMapRadiusKm(const PartnerMap& map);

// "call,lat,lon,bearing,distance_km,spots,best_db,source", one line per placed
// partner (distance to 0.1 km; source "skim", "skim-prefix" or "country", see
// SourceName), then "N without position,,,,,SPOTS,BEST,none".
std::string PartnerMapCsv(const PartnerMap& map);

}  // namespace tarvonel
