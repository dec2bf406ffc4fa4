// The frame a click in the 2D view picks while the Frames panel is open: the point in picture
// pixels of the current layer turned into motor steps, then the frame under it.

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "raster/material/material.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/frames/frame_pick.h"

namespace {

TFrame PickFrameOf(int16_t kind, uint16_t flags, int32_t x, int32_t y, int32_t dx = 0,
                   int32_t dy = 0) {
  TFrame f{};
  f.kind = kind;
  f.flags = flags;
  f.x = x;
  f.y = y;
  if (kind == FRM_MOVE) {
    f.dx = dx;
    f.dy = dy;
  }
  return f;
}

// A start at 0,0; a vector move to 100,100; a raster line on row 100 to 300; a plain move down
// to 300,200; a scan move down to 300,400; a vector move left to 0,400; the end.
void FillPickList(TFrameList& list, int n = 7) {
  list.kind = TR_SGRID;
  list.InitArray();
  const std::vector<TFrame> frames = {
      PickFrameOf(FRM_START, 0, 0, 0),
      PickFrameOf(FRM_MOVE, FRF_VEC, 100, 100, 100, 100),
      PickFrameOf(FRM_LINE, FRF_FWD, 300, 100),
      PickFrameOf(FRM_MOVE, 0, 300, 200, 0, 100),
      PickFrameOf(5, 0, 300, 400),
      PickFrameOf(FRM_MOVE, FRF_VEC, 0, 400, -300, 0),
      PickFrameOf(FRM_END, 0, 0, 400),
  };
  for (int i = 0; i < n; ++i) list.SetFrame(i, frames[static_cast<size_t>(i)]);
}

TEST(PickFrame, LinesOnTheRowAtOnceOtherwiseTheNearestVectorOrScanMove) {
  TFrameList list;
  FillPickList(list);
  struct TCase {
    int32_t x, y;
    int frame;
    const char* why;
  };
  const TCase cases[] = {
      {200, 100, 2, "on the line's row and span"},
      {100, 100, 2, "the line is taken although the vector move ends there too"},
      {300, 100, 2, "the span's end belongs to it"},
      {50, 60, 1, "next to the diagonal vector move"},
      {305, 150, 4, "the plain move beside it is never picked"},
      {150, 390, 5, "the vector move along the bottom"},
      {350, 100, 4, "beyond the line's span: the nearest move"},
      {200, 101, 1, "one row below the line: not the line"},
  };
  for (const TCase& c : cases) EXPECT_EQ(PickFrame(list, c.x, c.y), c.frame) << c.why;
}

TEST(PickFrame, NothingWithFewerThanTwoFramesOrNothingPickable) {
  EXPECT_EQ(PickFrame(TFrameList{}, 0, 0), -1);
  TFrameList single;
  FillPickList(single, 1);
  EXPECT_EQ(PickFrame(single, 0, 0), -1) << "the start frame alone";
  // Only the start and a plain move: nothing competes.
  TFrameList plain;
  plain.kind = TR_SGRID;
  plain.InitArray();
  plain.SetFrame(0, PickFrameOf(FRM_START, 0, 0, 0));
  plain.SetFrame(1, PickFrameOf(FRM_MOVE, 0, 10, 10, 10, 10));
  EXPECT_EQ(PickFrame(plain, 5, 5), -1);
}

TEST(PixelToFrameSteps, XRoundsDownToWholeStepsYCountsRows) {
  // Without a main frame a motor step is 1600 units in X and 800 in Y.
  TMaterial m;
  m.CpStep = 4000;
  int32_t x = 0, y = 0;
  ASSERT_TRUE(PixelToFrameSteps(10, 10, m, x, y));
  EXPECT_EQ(x, 25);
  EXPECT_EQ(y, 50);
  ASSERT_TRUE(PixelToFrameSteps(1, 0, m, x, y));
  EXPECT_EQ(x, 2) << "2.5 steps round down";
  ASSERT_TRUE(PixelToFrameSteps(-1, 0, m, x, y));
  EXPECT_EQ(x, -3) << "left of the origin rounds down too";
  m.CpStep = 0;
  EXPECT_FALSE(PixelToFrameSteps(10, 10, m, x, y));
}

}  // namespace
