/*
 * Tests the text line that describes one contour record. The number passed in becomes the ic=
 * label, and the radius decides whether index values are also shown as angles. Negative indices, a
 * missing Z and the flags each change which parts appear.
 */
#include <gtest/gtest.h>

#include "trace/escan/escan_dump.h"

namespace {

TEST(EScanDumpTest, ALineTellsTheCircleTheEdgeTheStartAndTheFlags) {
  TEScanPt p;
  p.ptc = {100, 200};
  p.rc = 1;  // an angle step of 60 degrees
  // Two of the six steps of a turn give 120 degrees.
  p.ia_cont = 2;
  p.ia0 = 1;
  p.pt = {101, 201};
  p.z = -35;
  p.flags = ESP_RC2 | ESP_CCW;
  EXPECT_EQ(DumpContourPoints(p, 1),
            "ic=1: ptc(x  100, y  200), rc=    1, ia_cont=   2/   6: 120.0 dgr (x  101, y  201 "
            "z   -35), ia0=   1:  60.0 dgr (x  100, y  201) CCW RC2\n");
  p.rc = 256;
  // At radius 256 a turn has 1608 steps, so 10 of them give 10 * 360 / 1608 = 2.2 degrees.
  p.ia_cont = 10;
  p.ia0 = -1;
  p.z = ESCAN_Z_NONE;
  // The flag names come out in a fixed order of their own, whatever order they are combined in
  // here.
  p.flags = ESP_CLS | ESP_RCH | ESP_CHR | ESP_OFF | ESP_REF;
  EXPECT_EQ(DumpContourPoints(p, 4095),
            "ic=4095: ptc(x  100, y  200), rc=  256, ia_cont=  10/1608:   2.2 dgr (x  101, y  201 "
            "z=NULL), ia0=  -1 REF OFF CHR RCH CLS\n");
}

TEST(EScanDumpTest, CirclesBelowOneStepLeaveTheAnglesOut) {
  TEScanPt p;
  p.ptc = {10, -20};
  p.pt = {11, 12};
  p.ia_cont = 5;
  p.ia0 = 3;
  p.z = ESCAN_Z_NONE;
  for (int rc : {0, -7}) {
    p.rc = rc;
    char want[200];
    std::snprintf(want, sizeof want,
                  "ic=7: ptc(x   10, y  -20), rc=%5d, ia_cont=   5 (x   11, y   12 z=NULL), "
                  "ia0=   3\n",
                  rc);
    EXPECT_EQ(DumpContourPoints(p, 7), want) << rc;
  }
  // A negative ia_cont drops the contour point and its Z along with the index.
  p.ia_cont = -1;
  p.rc = 0;
  EXPECT_EQ(DumpContourPoints(p, 0), "ic=0: ptc(x   10, y  -20), rc=    0, ia0=   3\n");
}

}  // namespace
