#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/spot_tally.h"
#include "analysis/tally_reading.h"
#include "test_support.h"

namespace tarvonel::test {

// A hand-made day of beacon QZ7RLM: skim.txt gives each partner a known bearing
// and square, ctybasic.txt one country (50 N, 10 W: its longitude is written west-positive); the figures of every sector are known.
//   AA1AA 010 (a sector edge), BB1BB 009, CC1CC 360 (north, like 0), DD1DD 359,
//   EE1EE 095 (sorts before 350 as a number, after it as text), XX1XX by country,
//   ZZ9ZZ no bearing at all.
class SpotDay {
public:
    SpotDay() {
        WriteFile(dir / "skim.txt",
                  "AA1AA,JJ10,010\r\nBB1BB,JN00,009\r\nCC1CC,JJ00,360\r\nDD1DD,JJ00,359\r\nEE1EE,JJ00,095\r\n");
        WriteFile(dir / "ctybasic.txt", "XX,Examplia,EU {50.00^10.00}\r\n");
        WriteFile(dir / "day.csv",
                  "callsign,de_pfx,de_cont,freq,band,dx,dx_pfx,dx_cont,mode,db,date,speed,tx_mode\r\n"
                  "QZ7RLM,QZ,OC,14025.0,20m,AA1AA,AA,EU,CW,12,2017-07-17 00:00:01,22,CQ\r\n"
                  "QZ7RLM,QZ,OC,14025.0,20m,BB1BB,BB,EU,CW,15,2017-07-17 00:10:00,22,CQ\r\n"
                  "QZ7RLM,QZ,OC,14025.0,20m,CC1CC,CC,EU,CW,8,2017-07-17 01:00:00,22,CQ\r\n"
                  "OTHER,QZ,OC,14025.0,20m,AA1AA,AA,EU,CW,40,2017-07-17 01:00:00,22,CQ\r\n"
                  "QZ7RLM,QZ,OC,14025.0,20m,DD1DD,DD,EU,CW,-3,2017-07-17 02:00:00,22,CQ\r\n"
                  "QZ7RLM,QZ,OC,14025.0,20m,EE1EE,EE,EU,CW,30,2017-07-17 03:00:00,22,CQ\r\n"
                  "QZ7RLM,QZ,OC,14025.0,20m,ZZ9ZZ,ZZ,EU,CW,5,2017-07-17 04:00:00,22,CQ\r\n"
                  "QZ7RLM,QZ,OC,7025.0,40m,AA1AA,AA,EU,CW,20,2017-07-17 05:00:00,22,CQ\r\n"
                  "QZ7RLM,QZ,OC,7025.0,40m,AA1AA,AA,EU,CW,x,2017-07-17 06:00:00,22,CQ\r\n"
                  "QZ7RLM,QZ,OC,7025.0,40m,BB1BB,BB,EU,CW,,2017-07-17 07:00:00,22,CQ\r\n"
                  "QZ7RLM,QZ,OC,7025.0,40m,XX1XX,XX,EU,CW,9,2017-07-17 08:00:00,22,CQ\r\n");
    }
    SpotTally Read() const {
        RoadSetup setup;
        setup.query = SpotQuery{Side::Beacon, {"QZ7RLM"}, false};
        setup.refGrid = "JJ00";
        setup.dataFolder = dir.path();
        SpotTally tally;
        ReadIntoTally<SpotTally>(ExpandSpotInputs({dir / "day.csv"}), setup, tally,
                                 [](std::size_t i) { return SpotTally(i); });
        return tally;
    }
    TempDir dir;
};

}  // namespace tarvonel::test

namespace tarvonel::test {

// A kept spot made by hand, for tallies fed without reading a file.
struct HandSpot {
    std::string band = "20m";
    std::string partner = "AB1CD";
    std::optional<double> snr;
    std::optional<std::int64_t> time;
    PartnerFix fix;

    KeptSpot Kept() const { return KeptSpot{"", 0, band, partner, snr, time, fix, 0}; }
};

}  // namespace tarvonel::test
