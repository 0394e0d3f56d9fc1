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

}  // namespace tarvonel::test
