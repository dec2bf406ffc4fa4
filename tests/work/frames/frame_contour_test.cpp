// The Frames panel's workpiece contour: the workpiece's outline, or its rectangle, made into
// the contour move's frames with length and time.

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/frames/frame_contour.h"

namespace {

// Builds the workpiece contour from a given outline and then from none, and compares the frames in
// motor steps. The fixture sets the options that give the step size, empties the shared frame set
// and makes its own document current. BuildContourTrace fills the TR_CONT list, which FramePoints
// copies out under the lock, while length and time are read straight from the set.
class FrameContourTest : public ::testing::Test {
 protected:
  FrameContourTest() {
    XOptions.Mode = MD_ENGRAVE;
    XOptions.StepX = XOptions.StepY = 1600;  // 100 micrometres a step
    XOptions.HStep = 0;
    XOptions.BoardIC = 0;
    XOptions.IsLaserEngrave = 0;
    XOptions.VContour = 1200;
    gFrameSet.Reset(false);
    gDoc = &Doc;
  }
  ~FrameContourTest() override {
    // The global points at this fixture's member, so it has to be cleared before Doc is destroyed.
    gDoc = nullptr;
    gFrameSet.Reset(false);
  }
  static std::vector<Txy> FramePoints() {
    std::lock_guard lock(gFrameSet.Lock);
    std::vector<Txy> out;
    const TFrameList& list = gFrameSet.Lists[TR_CONT];
    for (int i = 0; i < list.GetCount(); ++i) {
      TFrame f;
      EXPECT_TRUE(list.GetFrame(i, f));
      out.push_back({f.x, f.y});
    }
    return out;
  }

  TTempHome Home;
  TOptionsGuard Options;
  TFakeMainFrame Frame;
  CKweltDoc Doc;
};

TEST_F(FrameContourTest, TheWorkpieceOutlineBecomesTheContourMove) {
  struct TCase {
    const char* What;
    std::vector<Txy> Outline;  // micrometres
    std::vector<Txy> Want;     // start, moves, stop
  };
  const TCase cases[] = {
      {"a built outline",
       {{0, 0}, {5000, 0}, {5000, 3000}, {0, 0}},
       {{0, 0}, {50, 0}, {50, 30}, {0, 0}, {0, 0}}},
      {"no outline: the 400 x 600 mm rectangle",
       {},
       {{0, 0}, {4000, 0}, {4000, 6000}, {0, 6000}, {0, 0}, {0, 0}}},
  };
  for (const TCase& c : cases) {
    // At 100 micrometres a step, 5000 becomes 50. The stop frame repeats the last point, so each
    // list ends with it twice.
    Doc.StoneContour = c.Outline;
    EXPECT_NE(BuildContourTrace(true, nullptr), 0) << c.What;
    EXPECT_EQ(FramePoints(), c.Want) << c.What;
  }
  std::lock_guard lock(gFrameSet.Lock);
  // The set holds the trace of the last case, so this is the rectangle's perimeter, 2000 mm.
  EXPECT_DOUBLE_EQ(gFrameSet.ContLenMm, 2 * (400 + 600));
  EXPECT_GT(gFrameSet.ContTimeMs, 0);
}

}  // namespace
