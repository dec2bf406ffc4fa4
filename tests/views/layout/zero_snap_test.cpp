/*
 * Exercises the choice of a zero point from a click on a workpiece, and the table of places it can
 * snap to. A click in work units goes through PickZeroPoint with the workpiece size, the view
 * scale and further candidates, and comes back as an anchor number with a place.
 */
#include "views/layout/zero_snap.h"

#include <gtest/gtest.h>

namespace {

// The size is in micrometres while clicks are in work units, 16 to the micrometre, so callers
// multiply by 16.
TZeroSnapInput SnapTestWorkpiece(double scale) {
  TZeroSnapInput in;
  in.WorkpieceW = 400000;
  in.WorkpieceH = 600000;
  in.Scale = scale;
  return in;
}

}  // namespace

TEST(ZeroSnap, CtrlClickSnapsWithinFifteenPixelsAtAnyZoom) {
  for (double scale : {1.0 / 16000, 1.0 / 1600, 1.0 / 32000, 4.0 / 16000}) {
    const TZeroSnapInput in = SnapTestWorkpiece(scale);
    const int64_t w = in.WorkpieceW * 16, h = in.WorkpieceH * 16;
    // Turns screen pixels into work units: 10 pixels at 1/16000 are 160000. The offset (7, 7) is
    // about 9.9 pixels long, so it still snaps.
    const auto px = [&](double pixels) { return static_cast<int64_t>(pixels / scale); };
    EXPECT_EQ(PickZeroPoint(w - px(10), h, true, in), (TZeroPick{3, 0, 0})) << scale;
    EXPECT_EQ(PickZeroPoint(w / 2 + px(7), h / 2 - px(7), true, in), (TZeroPick{4, 0, 0})) << scale;
    EXPECT_EQ(PickZeroPoint(w - px(20), h, true, in), (TZeroPick{0, w - px(20), h})) << scale;
    // Without Ctrl the click's place, anchor 0.
    EXPECT_EQ(PickZeroPoint(w - px(10), h, false, in), (TZeroPick{0, w - px(10), h})) << scale;
  }
}

TEST(ZeroSnap, OtherCandidatesGiveTheirPlace) {
  TZeroSnapInput in = SnapTestWorkpiece(1.0 / 16000);
  in.Others = {{100000, 200000}, {100005, 200000}};
  // Nearer to the second point; compared in micrometres, placed in work units.
  EXPECT_EQ(PickZeroPoint(100006 * 16, 200000 * 16, true, in), (TZeroPick{0, 100005 * 16, 200000 * 16}));
  // A candidate as near as an anchor does not win over it.
  in.Others = {{0, 0}};
  EXPECT_EQ(PickZeroPoint(16 * 5, 0, true, in), (TZeroPick{0, 0, 0}));
  // With no scale a pixel distance has no meaning, so the click stays where it was although anchor
  // 0 is only 5 units away.
  in.Scale = 0;
  EXPECT_EQ(PickZeroPoint(5, 5, true, in), (TZeroPick{0, 5, 5}));
}

TEST(ZeroSnap, AnchorPlaces) {
  const TSnapPoint want[ZERO_ANCHORS] = {{0, 0}, {0, 60}, {40, 0}, {40, 60}, {20, 30},
                                         {20, 0}, {0, 30}, {20, 60}, {40, 30}};
  for (int i = 0; i < ZERO_ANCHORS; ++i) {
    const TSnapPoint p = ZeroAnchorPoint(i, 40, 60);
    EXPECT_EQ(p.X, want[i].X) << i;
    EXPECT_EQ(p.Y, want[i].Y) << i;
  }
}
