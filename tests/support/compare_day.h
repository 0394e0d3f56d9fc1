#pragma once

#include <string>

#include "test_support.h"

namespace tarvonel::test {

// Two hand-made days of the calls QA1AA (A) and QB2BB (B), heard by the skimmers
// AA1AA (bearing 010), BB1BB (100), CC1CC (200) and ZZ9ZZ (no bearing: in neither
// table). Keys are (skimmer, band, 10-minute slot); d = median(A) - median(B):
//   P1 AA1AA 20m 00:00-00:09  A 10 14 (12)      B 9            d =  3
//   P2 AA1AA 20m 00:10-00:19  A 20              B 15 18 16 (16) d =  4
//   P3 AA1AA 40m 00:00-00:09  A 5               B 8            d = -3
//   P4 BB1BB 20M 00:00-00:09  A 12 ("20M")      B 12 ("20m")   d =  0
//   P5 BB1BB 20m 01:00-01:09  A 7 13 9 11 (10)  B 6            d =  4
//   P6 CC1CC 20m 00:00-00:09  A 25 (at 00:09:59) B 20          d =  5
//   P7 ZZ9ZZ 20m 00:00-00:09  A 3               B 4 6 (5)      d = -2
//   P8 CC1CC 40m 02:00-02:09  A 10              B 8            d =  2
//   P9 AA1AA 20m 23:50-23:59  A 10 (day 1)      B 4 (day 2)    d =  6
// Not paired: A alone at AA1AA 20m 00:20; B alone at CC1CC 20m 00:10:00 (SNR 0:
// in P6's slot it would make B's median 10), at BB1BB 40m and at 2017-07-18 00:00;
// a B line with an invalid time (SNR 30, it would change P8); an A line without
// an SNR (its key has only B); a spot of another call. The first line of the 20 m
// band spells it "20M".
class CompareDays {
public:
    CompareDays() {
        WriteFile(dir / "skim.txt", "AA1AA,JJ10AA,010\r\nBB1BB,JJ00AA,100\r\nCC1CC,JJ00AA,200\r\n");
        WriteFile(dir / "ctybasic.txt", "XX,Examplia,EU {50.00^10.00}\r\n");
        WriteFile(dir / "day1.csv",
                  kSpotHeaderLf +
                      "BB1BB,BB,EU,14025.0,20M,QA1AA,QA,EU,CW,12,2017-07-17 00:01:00,22,CQ\n"
                      "BB1BB,BB,EU,14025.0,20m,QB2BB,QB,EU,CW,12,2017-07-17 00:02:00,22,CQ\n"
                      "AA1AA,AA,EU,14025.0,20m,QA1AA,QA,EU,CW,10,2017-07-17 00:00:00,22,CQ\n"
                      "AA1AA,AA,EU,14025.0,20m,QA1AA,QA,EU,CW,14,2017-07-17 00:05:00,22,CQ\n"
                      "AA1AA,AA,EU,14025.0,20m,QB2BB,QB,EU,CW,9,2017-07-17 00:09:59,22,CQ\n"
                      "AA1AA,AA,EU,14025.0,20m,QA1AA,QA,EU,CW,20,2017-07-17 00:10:00,22,CQ\n"
                      "AA1AA,AA,EU,14025.0,20m,QB2BB,QB,EU,CW,15,2017-07-17 00:11:00,22,CQ\n"
                      "AA1AA,AA,EU,14025.0,20m,QB2BB,QB,EU,CW,18,2017-07-17 00:15:00,22,CQ\n"
                      "AA1AA,AA,EU,14025.0,20m,QB2BB,QB,EU,CW,16,2017-07-17 00:19:59,22,CQ\n"
                      "AA1AA,AA,EU,14025.0,20m,QA1AA,QA,EU,CW,20,2017-07-17 00:20:00,22,CQ\n"
                      "AA1AA,AA,EU,7025.0,40m,QA1AA,QA,EU,CW,5,2017-07-17 00:03:00,22,CQ\n"
                      "AA1AA,AA,EU,7025.0,40m,QB2BB,QB,EU,CW,8,2017-07-17 00:04:00,22,CQ\n"
                      "BB1BB,BB,EU,14025.0,20m,QA1AA,QA,EU,CW,7,2017-07-17 01:00:00,22,CQ\n"
                      "BB1BB,BB,EU,14025.0,20m,QA1AA,QA,EU,CW,13,2017-07-17 01:02:00,22,CQ\n"
                      "BB1BB,BB,EU,14025.0,20m,QA1AA,QA,EU,CW,9,2017-07-17 01:04:00,22,CQ\n"
                      "BB1BB,BB,EU,14025.0,20m,QA1AA,QA,EU,CW,11,2017-07-17 01:06:00,22,CQ\n"
                      "BB1BB,BB,EU,14025.0,20m,QB2BB,QB,EU,CW,6,2017-07-17 01:08:00,22,CQ\n"
                      "CC1CC,CC,EU,14025.0,20m,QB2BB,QB,EU,CW,20,2017-07-17 00:05:00,22,CQ\n"
                      "CC1CC,CC,EU,14025.0,20m,QA1AA,QA,EU,CW,25,2017-07-17 00:09:59,22,CQ\n"
                      "CC1CC,CC,EU,14025.0,20m,QB2BB,QB,EU,CW,0,2017-07-17 00:10:00,22,CQ\n"
                      "ZZ9ZZ,ZZ,EU,14025.0,20m,QA1AA,QA,EU,CW,3,2017-07-17 00:00:30,22,CQ\n"
                      "ZZ9ZZ,ZZ,EU,14025.0,20m,QB2BB,QB,EU,CW,4,2017-07-17 00:01:30,22,CQ\n"
                      "ZZ9ZZ,ZZ,EU,14025.0,20m,QB2BB,QB,EU,CW,6,2017-07-17 00:02:30,22,CQ\n"
                      "CC1CC,CC,EU,7025.0,40m,QA1AA,QA,EU,CW,10,2017-07-17 02:00:00,22,CQ\n"
                      "CC1CC,CC,EU,7025.0,40m,QB2BB,QB,EU,CW,8,2017-07-17 02:01:00,22,CQ\n"
                      "CC1CC,CC,EU,7025.0,40m,QB2BB,QB,EU,CW,30,2017-07-17 25:01:00,22,CQ\n"
                      "CC1CC,CC,EU,7025.0,40m,QA1AA,QA,EU,CW,,2017-07-17 03:00:00,22,CQ\n"
                      "CC1CC,CC,EU,7025.0,40m,QB2BB,QB,EU,CW,8,2017-07-17 03:01:00,22,CQ\n"
                      "BB1BB,BB,EU,7025.0,40m,QB2BB,QB,EU,CW,8,2017-07-17 00:01:00,22,CQ\n"
                      "AA1AA,AA,EU,14025.0,20m,OTHER,OT,EU,CW,40,2017-07-17 00:01:00,22,CQ\n"
                      "AA1AA,AA,EU,14025.0,20m,QA1AA,QA,EU,CW,10,2017-07-17 23:55:00,22,CQ\n");
        WriteFile(dir / "day2.csv",
                  kSpotHeaderLf +
                      "AA1AA,AA,EU,14025.0,20m,QB2BB,QB,EU,CW,4,2017-07-17 23:58:00,22,CQ\n"
                      "AA1AA,AA,EU,14025.0,20m,QB2BB,QB,EU,CW,4,2017-07-18 00:00:00,22,CQ\n");
    }
    TempDir dir;
};

// The pairs' differences sorted: -3 -2 0 2 3 4 4 5 6 (n = 9), median d(5) = 3;
// k = 2 for n = 9, so the interval is d(2) = -2 to d(8) = 5. The 40 m pairs
// (P3, P8) come first (frequency order): -3 2, median -0.5, no interval. The
// 20 m pairs: -2 0 3 4 4 5 6, median 4, k = 1 for n = 7: -2 to 6.
// Skimmers: all 4 (AA1AA gives 4 of 9 pairs: 0.444); 40m AA1AA and CC1CC, one
// each (0.5); 20M all 4, AA1AA 3 of 7 (0.429).
inline const std::string kCompareDaysTable =
    "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
    "all,0,360,9,3,-2,5,6,2,1,4,0.444\n"
    "40m,0,360,2,-0.5,,,1,1,0,2,0.5\n"
    "20M,0,360,7,4,-2,6,5,1,1,4,0.429\n";

// The same with 90-degree sectors of the skimmers' bearings: AA1AA (P1 P2 P3 P9)
// in 0-90, BB1BB (P4 P5) in 90-180, CC1CC (P6 P8) in 180-270, ZZ9ZZ (P7) none:
// one skimmer to each sector.
inline const std::string kCompareDaysSectorTable =
    "band,from,to,pairs,median_db,ci_low_db,ci_high_db,a_louder,b_louder,equal,skimmers,top_share\n"
    "all,0,360,9,3,-2,5,6,2,1,4,0.444\n"
    "all,0,90,4,3.5,,,3,1,0,1,1\n"     // -3 3 4 6
    "all,90,180,2,2,,,1,0,1,1,1\n"     // 0 4
    "all,180,270,2,3.5,,,2,0,0,1,1\n"  // 2 5
    "all,none,,1,-2,,,0,1,0,1,1\n"
    "40m,0,360,2,-0.5,,,1,1,0,2,0.5\n"
    "40m,0,90,1,-3,,,0,1,0,1,1\n"
    "40m,180,270,1,2,,,1,0,0,1,1\n"
    "20M,0,360,7,4,-2,6,5,1,1,4,0.429\n"
    "20M,0,90,3,4,,,3,0,0,1,1\n"       // 3 4 6
    "20M,90,180,2,2,,,1,0,1,1,1\n"
    "20M,180,270,1,5,,,1,0,0,1,1\n"
    "20M,none,,1,-2,,,0,1,0,1,1\n";

}  // namespace tarvonel::test
