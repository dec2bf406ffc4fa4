/*
 * Checks how the main frame's selection becomes a rectangle of a layer's picture, and how that
 * becomes the rectangle of the working picture that is traced. The tests set the region in the
 * fake frame and vary the flags, the material and the layer that owns the region.
 */
#include "trace/thread/trace_work_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "trace/thread/trace_thread_test_env.h"

namespace {

using TraceWorkRectTest = TTraceThreadTest;

// Left and top round down, right and bottom round up: offsets 3201 and 16001 at 1600 a pixel give
// columns 2 to 11. With flags 3 the layer's position is taken off first, with 1 it is not, and 7
// gives the whole picture in spite of a region.
TEST_F(TraceWorkRectTest, TheRegionInPicturePixelsClippedAndNormalised) {
  struct TCase {
    const char* name;
    TRect selection;  // 1/16000 mm on the workpiece
    int flags;
    TRect expected;
  };
  // The layer lies at (8000, 16000); one pixel is 1600 wide and high.
  const std::vector<TCase> cases = {
      {"no region: the whole picture", {}, 3, {0, 0, 40, 12}},
      {"inside", {8000 + 3200, 16000 + 1600, 8000 + 16000, 16000 + 8000}, 3, {2, 1, 10, 5}},
      {"corners swapped", {8000 + 16000, 16000 + 8000, 8000 + 3200, 16000 + 1600}, 3, {2, 1, 10, 5}},
      {"touched pixels belong to it", {8000 + 3201, 16000 + 1599, 8000 + 16001, 16000 + 8000}, 3,
       {2, 0, 11, 5}},
      {"clipped to the picture", {0, 0, 8000 + 100 * 1600, 16000 + 100 * 1600}, 3, {0, 0, 40, 12}},
      {"off the picture", {8000 + 50 * 1600, 0, 8000 + 60 * 1600, 16000}, 3, {}},
      {"the region ignored", {8000 + 3200, 16000 + 1600, 8000 + 16000, 16000 + 8000}, 7,
       {0, 0, 40, 12}},
      {"position kept", {3200, 1600, 16000, 8000 + 16000}, 1, {2, 1, 10, 12}},
  };
  TLayer& l = MakeLayer(40, 12);
  l.X = 8000;
  l.Y = 16000;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Frame.SelectionRect = c.selection;
    EXPECT_EQ(GetLayerSelRectChecked(l, c.flags), c.expected);
  }
}

TEST_F(TraceWorkRectTest, ACombinedLayerIsTracedInItsFinerWorkingPicture) {
  TLayer& l = MakeLayer(40, 12);
  l.Material.MtMode = MT_COMBINED;
  l.Material.CombM = 3;
  // Without the high-resolution option one picture pixel covers 3 x 1600 on the workpiece.
  Frame.SelectionRect = {4800, 4800, 9600, 14400};
  EXPECT_EQ(GetLayerSelRectChecked(l, 3), (TRect{1, 1, 2, 3}));
  // The working picture has CombM cells for each picture pixel both ways, so {1, 1, 2, 3} times 3
  // gives {3, 3, 6, 9}.
  EXPECT_EQ(GetTraceWorkRect(l, 3), (TRect{3, 3, 6, 9}));
  Frame.SelectionRect = {};
  EXPECT_EQ(GetTraceWorkRect(l, 3), (TRect{0, 0, 120, 36}));
  XOptions.IsHiResComb = 1;
  EXPECT_EQ(GetTraceWorkRect(l, 3), (TRect{0, 0, 40, 12}));
}

TEST_F(TraceWorkRectTest, ARegionOfALayerCountsInItsCellsForThatLayerOnly) {
  TLayer& l = MakeLayer(40, 12);
  l.Material.MtMode = MT_COMBINED;
  l.Material.CombM = 3;
  Frame.SelectionLayer = l.Slot;
  // Cells of the picture, rows from the top, whatever the layer's place on the workpiece.
  l.X = 8000;
  Frame.SelectionRect = {30, 10, 2, 50};
  // The swapped columns 30 and 2 are put in order and the bottom 50 is clipped to 12 rows; X plays
  // no part.
  EXPECT_EQ(GetLayerSelRectChecked(l, 0), (TRect{2, 10, 30, 12}));
  EXPECT_EQ(GetTraceWorkRect(l, 0), (TRect{6, 30, 90, 36}));
  // Another layer's region says nothing about this one.
  Frame.SelectionLayer = l.Slot + 1;
  EXPECT_EQ(GetLayerSelRectChecked(l, 0), TRect{});
  EXPECT_EQ(GetLayerSelRectChecked(l, SELRECT_ANY_LAYER), (TRect{0, 0, 40, 12}));
}

// Without a picture the result is empty, not the whole-picture rectangle that an empty selection
// gives otherwise.
TEST_F(TraceWorkRectTest, ALayerWithoutAPictureHasNoRegion) {
  TLayer& l = MakeLayer(40, 12);
  l.Img.AttachFile(nullptr);
  EXPECT_EQ(GetLayerSelRectChecked(l, 3), TRect{});
}

}  // namespace
