#pragma once

#include <string>

#include "test_support.h"

namespace tarvonel::test {

// A hand-made day of QT1TT switching antennas, heard by SA1AA (bearing 010), SB1BB
// (100) and SC1CC (200). Its first spot is at 00:03, so 10-minute turns start at
// 00:00: turn 0 is 00:00-00:09, turn 1 00:10-00:19, ..., turn 6 01:00-01:09.
//   SA1AA 20m  00:03 20 (t0) | 00:13 15 (t1) | 00:23 18, 00:27 22 (t2) | 00:31 16, 00:36 12 (t3) | 00:45 10 (t4)
//   SA1AA 40m  00:05  9 (t0) | 00:14 12 (t1)
//   SB1BB 20m  00:08 7, 00:09:59 9 (t0) | 00:10:00 4 (t1) | 00:59 6 (t5) | 01:00 10 (t6)
//   SC1CC 20m  00:15  8 (t1) | 00:25 9 (t2) | 00:44 11 (t4) | 00:52 12 (t5)
//   SC1CC 40m  00:35  3 (t3)
// Also a line without an SNR and one of another call.
//
// --first A (A's turns even), each A turn with the B turn after it, i-th with i-th:
//   SA1AA 20m t0-t1 20-15 = 5; t2-t3 18-16 = 2, 22-12 = 10; t4 has no B after it
//   SA1AA 40m t0-t1 9-12 = -3
//   SB1BB 20m t0-t1 7-4 = 3 (9 has no second B); t5 is B, t6 is A: no pair
//   SC1CC 20m t4-t5 11-12 = -1 (t2's 9 has no B in t3 on 20m: 00:35 is 40m)
//   All: -3 -1 2 3 5 10, median 2.5, k = 1 for n = 6: -3 to 10; SA1AA 4 of 6.
//   40m: -3. 20m: -1 2 3 5 10, median 3.
//   Without SA1AA: -1 (SC1CC) and 3 (SB1BB).
// --first B (A's turns odd):
//   SA1AA 20m t1-t2 15-18 = -3; t3-t4 16-10 = 6 (12 has no second B)
//   SA1AA 40m t1 has no B after it
//   SB1BB 20m t1 has no B after it; t5-t6 6-10 = -4
//   SC1CC 20m t1-t2 8-9 = -1; t5 has no B after it
//   All (all 20m): -4 -3 -1 6, median -2; SA1AA 2 of 4, not more than half.
class TurnsDay {
public:
    TurnsDay() {
        WriteFile(dir / "skim.txt", "SA1AA,JJ10AA,010\r\nSB1BB,JJ00AA,100\r\nSC1CC,JJ00AA,200\r\n");
        WriteFile(dir / "ctybasic.txt", "XX,Examplia,EU {50.00^10.00}\r\n");
        WriteFile(dir / "day.csv",
                  kSpotHeaderLf +
                      "SA1AA,SA,EU,14025.0,20m,QT1TT,QT,EU,CW,20,2017-07-17 00:03:00,22,CQ\n"
                      "SA1AA,SA,EU,7025.0,40m,QT1TT,QT,EU,CW,9,2017-07-17 00:05:00,22,CQ\n"
                      "SB1BB,SB,EU,14025.0,20m,QT1TT,QT,EU,CW,7,2017-07-17 00:08:00,22,CQ\n"
                      "SB1BB,SB,EU,14025.0,20m,QT1TT,QT,EU,CW,9,2017-07-17 00:09:59,22,CQ\n"
                      "SB1BB,SB,EU,14025.0,20m,QT1TT,QT,EU,CW,4,2017-07-17 00:10:00,22,CQ\n"
                      "SA1AA,SA,EU,14025.0,20m,QT1TT,QT,EU,CW,15,2017-07-17 00:13:00,22,CQ\n"
                      "SA1AA,SA,EU,7025.0,40m,QT1TT,QT,EU,CW,12,2017-07-17 00:14:00,22,CQ\n"
                      "SC1CC,SC,EU,14025.0,20m,QT1TT,QT,EU,CW,8,2017-07-17 00:15:00,22,CQ\n"
                      "SA1AA,SA,EU,14025.0,20m,QT1TT,QT,EU,CW,,2017-07-17 00:16:00,22,CQ\n"
                      "SA1AA,SA,EU,14025.0,20m,QT1TT,QT,EU,CW,22,2017-07-17 00:27:00,22,CQ\n"
                      "SA1AA,SA,EU,14025.0,20m,QT1TT,QT,EU,CW,18,2017-07-17 00:23:00,22,CQ\n"
                      "SC1CC,SC,EU,14025.0,20m,QT1TT,QT,EU,CW,9,2017-07-17 00:25:00,22,CQ\n"
                      "SA1AA,SA,EU,14025.0,20m,QT1TT,QT,EU,CW,16,2017-07-17 00:31:00,22,CQ\n"
                      "SC1CC,SC,EU,7025.0,40m,QT1TT,QT,EU,CW,3,2017-07-17 00:35:00,22,CQ\n"
                      "SA1AA,SA,EU,14025.0,20m,QT1TT,QT,EU,CW,12,2017-07-17 00:36:00,22,CQ\n"
                      "SA1AA,SA,EU,14025.0,20m,OTHER,OT,EU,CW,40,2017-07-17 00:37:00,22,CQ\n"
                      "SC1CC,SC,EU,14025.0,20m,QT1TT,QT,EU,CW,11,2017-07-17 00:44:00,22,CQ\n"
                      "SA1AA,SA,EU,14025.0,20m,QT1TT,QT,EU,CW,10,2017-07-17 00:45:00,22,CQ\n"
                      "SC1CC,SC,EU,14025.0,20m,QT1TT,QT,EU,CW,12,2017-07-17 00:52:00,22,CQ\n"
                      "SB1BB,SB,EU,14025.0,20m,QT1TT,QT,EU,CW,6,2017-07-17 00:59:00,22,CQ\n"
                      "SB1BB,SB,EU,14025.0,20m,QT1TT,QT,EU,CW,10,2017-07-17 01:00:00,22,CQ\n");
    }
    TempDir dir;
};

}  // namespace tarvonel::test
