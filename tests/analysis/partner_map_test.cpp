#include "analysis/partner_map.h"

#include <gtest/gtest.h>

#include "spot_fixture.h"

namespace tarvonel {
namespace {

// Distances from JJ00 (0, 0), worked by hand on a 6371 km sphere: JJ10 (0, 2) is
// 2 degrees of arc, 222.4 km; JN00 (40, 0) is 40 degrees, 4447.8 km; (50, -10) is
// acos(cos 50 cos 10) = 50.72 degrees, 5640.5 km.
TEST(PartnerMap, OneLinePerPartnerThenTheUnplaced) {
    const test::SpotDay day;
    EXPECT_EQ(PartnerMapCsv(BuildPartnerMap(day.Read(), {0, 0})),
              "call,lat,lon,bearing,distance_km,spots,best_db,source\n"
              "AA1AA,0,2,010,222.4,3,20,skim\n"
              "BB1BB,40,0,009,4447.8,2,15,skim\n"
              "CC1CC,0,0,360,0,1,8,skim\n"
              "DD1DD,0,0,359,0,1,-3,skim\n"
              "EE1EE,0,0,095,0,1,30,skim\n"
              "XX1XX,50,-10,352,5640.5,1,9,country\n"
              "1 without position,,,,,1,5,none\n");
}

TEST(PartnerMap, OneBandCountsThatBandsSpotsOnly) {
    const test::SpotDay day;
    EXPECT_EQ(PartnerMapCsv(BuildPartnerMap(day.Read(), {0, 0}, "40M")),
              "call,lat,lon,bearing,distance_km,spots,best_db,source\n"
              "AA1AA,0,2,010,222.4,2,20,skim\n"
              "BB1BB,40,0,009,4447.8,1,,skim\n"
              "XX1XX,50,-10,352,5640.5,1,9,country\n"
              "0 without position,,,,,0,,none\n");
}

TEST(PartnerMap, PartnerWithoutAnyNumericSnrHasNoBest) {
    SpotTally tally;
    test::HandSpot spot;
    spot.fix = {PartnerFix::Source::Country, "090", LatLon{0, 90}};
    tally.Keep(spot.Kept());
    EXPECT_EQ(PartnerMapCsv(BuildPartnerMap(tally, {0, 0})),
              "call,lat,lon,bearing,distance_km,spots,best_db,source\n"
              "AB1CD,0,90,090,10007.5,1,,country\n"
              "0 without position,,,,,0,,none\n");
}

// Each partner's line says how its position was found: its own skim line, another
// skim line by a head of its call or its prefix, or its country.
TEST(PartnerMap, TheSourceSaysHowEachPositionWasFound) {
    SpotTally tally;
    const std::pair<const char*, PartnerFix::Source> partners[] = {
        {"AB1CD", PartnerFix::Source::Skim}, {"AB2CD", PartnerFix::Source::SkimPrefix},
        {"AB3CD", PartnerFix::Source::Country}};
    std::uint32_t id = 0;
    for (const auto& [call, source] : partners) {
        test::HandSpot spot;
        spot.partner = call;
        spot.fix = {source, "090", LatLon{0, 90}, id++};
        tally.Keep(spot.Kept());
    }
    EXPECT_EQ(PartnerMapCsv(BuildPartnerMap(tally, {0, 0})),
              "call,lat,lon,bearing,distance_km,spots,best_db,source\n"
              "AB1CD,0,90,090,10007.5,1,,skim\n"
              "AB2CD,0,90,090,10007.5,1,,skim-prefix\n"
              "AB3CD,0,90,090,10007.5,1,,country\n"
              "0 without position,,,,,0,,none\n");
}

}  // namespace
}  // namespace tarvonel
