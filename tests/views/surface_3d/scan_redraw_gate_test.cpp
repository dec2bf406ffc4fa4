// The relief pane follows a scan at most once in 500 ms plus its last drawing's time.

#include "views/surface_3d/scan_redraw_gate.h"

#include <gtest/gtest.h>

TEST(ScanRedrawGate, NewPointsRedrawAfterHalfASecondPlusTheLastDrawing) {
  struct TStep {
    uint32_t Now;
    int64_t LastDraw;
    bool Due;
  };
  const TStep steps[] = {{1000, 0, true},     {1001, 0, false},   {1499, 0, false},
                         {1500, 0, true},     {2100, 200, false}, {2200, 200, true},
                         {2700, 0, true},     // the clock wraps: the difference still counts
                         {4294967000u, 0, true}, {100, 0, false}, {204, 0, true}};
  TScanRedrawGate gate;
  for (const TStep& s : steps) EXPECT_EQ(gate.Due(s.Now, s.LastDraw), s.Due) << s.Now;
}
