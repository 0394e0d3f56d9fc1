#pragma once

#include <string>

#include "test_support.h"

namespace tarvonel::test {

// Two hand-made RBN days, 2017-07-16 and 2017-07-17, one file each, for the call
// QZ7RLM heard by five skimmers. skim.txt gives each skimmer a known bearing:
//   AA1A 010, BB1B 100, CC1C 105, EE1E 110, DD1D 200; ZZ9Z has none (no line, no
//   country table, and no other call shares its head).
// The stations the skimmers heard have bearings too (for the beacon side):
//   K1XYZ 300, QZ7RLM 150; K2ABC and K3XX get K1XYZ's 300 by the prefix rule
//   (their prefix K heads K1XYZ's call).
// Every line is numbered in its comment; the tests work their figures out from
// these numbers.
inline const std::string kListeningSkim =
    "AA1A,JJ00AA,010\r\nBB1B,JJ00AA,100\r\nCC1C,JJ00AA,105\r\nDD1D,JJ00AA,200\r\nEE1E,JJ00AA,110\r\n"
    "K1XYZ,FN42AA,300\r\nQZ7RLM,QF55AA,150\r\n";

inline const std::string kListeningDay16 =
    kSpotHeaderLf +
    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,10,2017-07-16 23:59:59,22,CQ\n"  // L1  a spot, the day's last second
    "BB1B,BB,EU,14025.0,20m,K1XYZ,K,NA,CW,5,2017-07-16 23:30:00,22,CQ\n"     // L2  listened, did not hear
    "CC1C,CC,EU,14025.0,20M,K1XYZ,K,NA,CW,7,2017-07-16 23:10:00,22,CQ\n"     // L3  listened; 20M is 20m
    "(3 rows)\n";

inline const std::string kListeningDay17 =
    kSpotHeaderLf +
    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,14,2017-07-17 00:00:00,22,CQ\n"  // L4  the day's first second
    "EE1E,EE,EU,14025.0,20m,K1XYZ,K,NA,CW,9,2017-07-17 00:15:00,22,CQ\n"     // L5  listened, did not hear
    "BB1B,BB,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,20,2017-07-17 00:20:00,22,CQ\n"  // L6
    "DD1D,DD,EU,7025.0,40M,K2ABC,K,NA,CW,3,2017-07-17 00:30:00,22,CQ\n"      // L7  40M: the first 40m line
    "CC1C,CC,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,8,2017-07-17 00:40:00,22,CQ\n"   // L8
    "DD1D,DD,EU,14025.0,20m,K3XX,K,NA,CW,4,2017-07-17 00:45:00,22,CQ\n"      // L9  DD1D on a second band
    "CC1C,CC,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,9,2017-07-17 00:50:00,22,CQ\n"   // L10
    "DD1D,DD,EU,7025.0,40m,QZ7RLM,QZ,OC,CW,11,2017-07-17 01:05:00,22,CQ\n"   // L11
    "ZZ9Z,ZZ,EU,7025.0,40m,QZ7RLM,QZ,OC,CW,6,2017-07-17 01:10:00,22,CQ\n"    // L12 no bearing
    "BB1B,BB,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,30,2017-07-17 25:00:00,22,CQ\n"  // L13 no such hour: not counted
    "AA1A,AA,EU,14025.0,20m,QZ7RLM,QZ,OC,CW,-,2017-07-17 23:59:59,22,CQ\n"   // L14 no SNR
    "(11 rows)\n";

// The two days in a folder with their skim.txt: day16.csv and day17.csv.
class ListeningDays {
public:
    ListeningDays() {
        WriteFile(dir / "skim.txt", kListeningSkim);
        WriteFile(dir / "day16.csv", kListeningDay16);
        WriteFile(dir / "day17.csv", kListeningDay17);
    }
    TempDir dir;
};

// Both days with --heard QZ7RLM, sectors of 90°, by band, with coverage: 40m first in
// frequency order, spelled as its first line (L7, 40M); DD1D's L9 is 20m's own row;
// L3's 20M is 20m.
inline constexpr char kListeningCoverageByBand[] =
    "band,hour,from,to,spots,partners,days,median_db,listening,heard_share\n"
    "40M,0,180,270,0,0,0,,1,0.000\n"
    "40M,1,180,270,1,1,1,11,1,1.000\n"
    "40M,1,none,,1,1,1,6,1,1.000\n"
    "20m,0,0,90,1,1,1,14,1,1.000\n"
    "20m,0,90,180,3,2,1,9,3,0.667\n"
    "20m,0,180,270,0,0,0,,1,0.000\n"
    "20m,23,0,90,2,1,2,10,2,1.000\n"
    "20m,23,90,180,0,0,0,,2,0.000\n";

// Both days with --heard QZ7RLM in steps of 720 minutes, by band: each band over the
// whole span, named as its first spot spells it (L11: 40m). 20m's first half of the
// 17th: 14, 20, 8, 9.
inline constexpr char kListeningHalfDaysByBand[] =
    "band,start,spots,partners,median_db,max_db\n"
    "40m,2017-07-16 00:00,0,0,,\n"
    "40m,2017-07-16 12:00,0,0,,\n"
    "40m,2017-07-17 00:00,2,2,8.5,11\n"
    "40m,2017-07-17 12:00,0,0,,\n"
    "20m,2017-07-16 00:00,0,0,,\n"
    "20m,2017-07-16 12:00,1,1,10,10\n"
    "20m,2017-07-17 00:00,4,3,11.5,20\n"
    "20m,2017-07-17 12:00,1,1,,\n";

}  // namespace tarvonel::test
