// The contour move in milling: the outline of the toolpath's working moves, walked on the
// contour grid and made the TR_CONT frames from the corner nearest the toolpath's origin.

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/scripted_ui.h"
#include "toolpath/model/tp_read_fixture.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/frames/toolpath_contour.h"

namespace {

// A pocket of 20 x 10 mm from the origin: the way in at rapid, then its outline and two passes
// across it.
const char* const kPocket =
    "G0 X0 Y0\n"
    "G1 X20 Y0 F600\n"
    "X20 Y10\nX0 Y10\nX0 Y0\n"
    "X20 Y3.3\nX0 Y6.6\nX20 Y10\n";

// Motor steps of 0.1 mm: the contour grid is 0.4 mm.
class ToolpathContourTest : public TTpReadTest {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_MILL;
    XOptions.StepX = XOptions.StepY = 1600;
    XOptions.HStep = 0;
    XOptions.BoardIC = 0;
    XOptions.MillContTipOfs = 0;
    XOptions.VContour = 1200;
    XOptions.ContType = 0;
    TTpReadTest::SetUp();
    gFrameSet.Reset(false);
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.Lists[TR_CONT].kind = TR_CONT;
  }
  void TearDown() override {
    gFrameSet.Reset(false);
    TTpReadTest::TearDown();
  }
  static bool WorkFileLeft() {
    return std::ifstream(GetDataPath("imgc.kwv")).good();
  }
  TFakeMainFrame Frame;
  TScriptedUi Ui;
};

TEST_F(ToolpathContourTest, APocketGivesFramesAlongItsOutlineFromTheOrigin) {
  for (const int cornerMode : {0, 1}) {
    SCOPED_TRACE(cornerMode);
    ASSERT_EQ(Read(kPocket), 0);
    ASSERT_NE(MakeToolpathContour(cornerMode != 0), 0);
    EXPECT_FALSE(WorkFileLeft());
    const TFrameList& list = gFrameSet.Lists[TR_CONT];
    ASSERT_GE(list.GetCount(), 6);
    TFrame first;
    ASSERT_TRUE(list.GetFrame(0, first));
    EXPECT_EQ(first.kind, FRM_START);
    // The toolpath's origin is the pocket's corner: the contour starts within a cell of it.
    EXPECT_LE(std::abs(first.x), 4);
    EXPECT_LE(std::abs(first.y), 4);
    // Every frame lies on the pocket's outline, within one cell of the contour grid.
    int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
    for (int i = 0; i < list.GetCount(); ++i) {
      TFrame f;
      ASSERT_TRUE(list.GetFrame(i, f));
      const bool onSide = std::abs(f.x) <= 4 || std::abs(f.x - 200) <= 4 || std::abs(f.y) <= 4 ||
                          std::abs(f.y - 100) <= 4;
      EXPECT_TRUE(onSide) << "frame " << i << " at " << f.x << ", " << f.y;
      minX = std::min(minX, f.x);
      maxX = std::max(maxX, f.x);
      minY = std::min(minY, f.y);
      maxY = std::max(maxY, f.y);
    }
    EXPECT_LE(std::abs(minX), 4);
    EXPECT_LE(std::abs(maxX - 200), 4);
    EXPECT_LE(std::abs(minY), 4);
    EXPECT_LE(std::abs(maxY - 100), 4);
    // The perimeter, 60 mm, within one cell (0.4 mm) a side; at VContour 1200 mm/min.
    EXPECT_NEAR(gFrameSet.ContLenMm, 60.0, 4 * 0.4);
    EXPECT_DOUBLE_EQ(list.feed, 20.0);
    EXPECT_GT(gFrameSet.ContTimeMs, 0);
    gToolpath.Reset(true, false);
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ToolpathContourTest, NoWorkingMovesGive182AndNoFrames) {
  ASSERT_EQ(Read("G0 X10 Y0\nG0 X10 Y10\n"), 0);
  Ui.Answer(IDOK);
  EXPECT_EQ(MakeToolpathContour(false), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "There are no working movements in the toolpath");
  EXPECT_FALSE(gFrameSet.HasFrames(TR_CONT));
  EXPECT_FALSE(WorkFileLeft());
}

}  // namespace
