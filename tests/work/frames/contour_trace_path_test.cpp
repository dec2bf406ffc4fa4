// The contour move's frames made from a contour: positions, cuts of long moves, the shifts of
// the engraving and milling modes, the stop flag, length and time.

#include <gtest/gtest.h>

#include <vector>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "toolpath/model/toolpath.h"
#include "trace/frame_set.h"
#include "trace/frames/frame_list.h"
#include "trace/raster/bmp_trace.h"
#include "trace/trace_kinds.h"
#include "work/frames/contour_trace_path.h"

namespace {

// Motor steps of 1600 units (0.1 mm, 100 micrometres) on both axes.
constexpr int kUmPerStep = 100;

// The frame fields that differ between cases. Flags and dz follow one rule for all frames, so
// Frames() checks them itself.
struct TWant {
  int16_t kind;
  int32_t x, y, dx, dy;
  bool operator==(const TWant&) const = default;
};

// Lets the test library print a frame readably when two lists differ.
std::ostream& operator<<(std::ostream& out, const TWant& w) {
  return out << "{" << w.kind << ", " << w.x << ", " << w.y << ", " << w.dx << ", " << w.dy << "}";
}

class ContourTracePathTest : public ::testing::Test {
 protected:
  // The guard among the members is built before this body runs, so it is in place before the
  // options change. ContourRect and Min are global as well but are handled here and in the
  // destructor by hand.
  ContourTracePathTest() {
    XOptions.Mode = MD_ENGRAVE;
    XOptions.StepX = XOptions.StepY = 1600;
    XOptions.HStep = 0;
    XOptions.BoardIC = 0;
    XOptions.IsLaserEngrave = 0;
    XOptions.MillContTipOfs = 0;
    gFrameSet.ContourRect = {};
    for (int i = 0; i < 3; ++i) SavedMin[i] = gToolpath.Min[i];
    List.kind = TR_CONT;
    // A list without its array is refused, as the last test shows, so it has to be made before Run
    // is called.
    List.InitArray();
  }
  ~ContourTracePathTest() override {
    gFrameSet.ContourRect = {};
    for (int i = 0; i < 3; ++i) gToolpath.Min[i] = SavedMin[i];
  }

  // Length and time are written to LenMm and TimeMs. They start at -1, which no made path would
  // give, so an untouched result can be told apart.
  int Run(const TBmpTrace* trace, const std::vector<Txy>& contour, double feed = 20) {
    return ContourToTracePath(List, trace, contour, LenMm, TimeMs, feed);
  }
  std::vector<TWant> Frames() const {
    std::vector<TWant> out;
    for (int i = 0; i < List.GetCount(); ++i) {
      TFrame f;
      EXPECT_TRUE(List.GetFrame(i, f));
      out.push_back({f.kind, f.x, f.y, f.dx, f.dy});
      // Moves carry flags 2, the start and the stop carry 0. The index is printed on a failure.
      EXPECT_EQ(f.flags, f.kind == FRM_MOVE ? 2 : 0) << i;
      EXPECT_EQ(f.dz, 0) << i;
    }
    return out;
  }

  TTempHome Home;
  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TFrameList List;
  double LenMm = -1;
  int32_t TimeMs = -1;
  int32_t SavedMin[3] = {};
};

TEST_F(ContourTracePathTest, MicrometrePointsBecomeMovesBetweenAStartAndAStop) {
  const int u = kUmPerStep;
  // One step is 100 micrometres, so the points lie 100 and 50 steps apart, which is 10 mm and 5
  // mm. Each move holds its end position and the way from the frame before it.
  EXPECT_NE(Run(nullptr, {{0, 0}, {100 * u, 0}, {100 * u, 0}, {100 * u, 50 * u}, {0, 0}}), 0);
  const std::vector<TWant> want{{FRM_START, 0, 0, 0, 0},
                                {FRM_MOVE, 100, 0, 100, 0},
                                {FRM_MOVE, 100, 50, 0, 50},
                                {FRM_MOVE, 0, 0, -100, -50},
                                {FRM_END, 0, 0, 0, 0}};
  EXPECT_EQ(Frames(), want);  // the repeated point makes no frame
  EXPECT_NEAR(LenMm, 10 + 5 + std::hypot(10, 5), 1e-9);
  EXPECT_GT(TimeMs, 0);
  EXPECT_DOUBLE_EQ(List.feed, 20);
}

TEST_F(ContourTracePathTest, TwoEqualPointsGiveOnlyTheStartAndTheStop) {
  EXPECT_NE(Run(nullptr, {{300, 500}, {300, 500}}), 0);
  // The start frame holds its position a second time in dx and dy, while the stop has 0 there. A
  // path without a move still counts as made, with length 0.
  const std::vector<TWant> want{{FRM_START, 3, 5, 3, 5}, {FRM_END, 3, 5, 0, 0}};
  EXPECT_EQ(Frames(), want);
  EXPECT_EQ(LenMm, 0);
}

// A move is cut when its length passes 32765 steps. The cut points are fractions of the whole way,
// rounded towards zero: 65531 / 3 gives 21843 and two thirds of it gives 43687, so the parts
// differ by at most one step and still end exactly on the target.
TEST_F(ContourTracePathTest, MovesBeyondTheControllersRangeAreCutIntoEqualParts) {
  struct TCase {
    const char* What;
    int32_t Dx, Dy;  // steps
    std::vector<TWant> Moves;
  };
  const TCase cases[] = {
      {"32765 steps stay one move", 32765, 0, {{FRM_MOVE, 32765, 0, 32765, 0}}},
      {"32766 steps give two halves",
       32766,
       0,
       {{FRM_MOVE, 16383, 0, 16383, 0}, {FRM_MOVE, 32766, 0, 16383, 0}}},
      {"backwards in y, in three parts",
       0,
       -65531,
       {{FRM_MOVE, 0, -21843, 0, -21843},
        {FRM_MOVE, 0, -43687, 0, -21844},
        {FRM_MOVE, 0, -65531, 0, -21844}}},
      // 23169 both ways is 32766.0 steps long: cut, though each axis is short.
      {"a diagonal counts its length",
       23169,
       23169,
       {{FRM_MOVE, 11584, 11584, 11584, 11584}, {FRM_MOVE, 23169, 23169, 11585, 11585}}},
      {"a diagonal just short of it", 23168, 23168, {{FRM_MOVE, 23168, 23168, 23168, 23168}}},
  };
  for (const TCase& c : cases) {
    // A fresh array for each case, so that frames of the case before are not counted.
    List.InitArray();
    EXPECT_NE(Run(nullptr, {{0, 0}, {c.Dx * kUmPerStep, c.Dy * kUmPerStep}}), 0) << c.What;
    std::vector<TWant> want{{FRM_START, 0, 0, 0, 0}};
    want.insert(want.end(), c.Moves.begin(), c.Moves.end());
    want.push_back({FRM_END, c.Dx, c.Dy, 0, 0});
    EXPECT_EQ(Frames(), want) << c.What;
    // Ten steps make a millimetre. Cutting a move must not change the total length.
    EXPECT_NEAR(LenMm, std::hypot(c.Dx, c.Dy) / 10, 1e-6) << c.What;
  }
}

// A cell of the own map is 4 steps wide and 2 high, so cell 10, 10 lies at 40, 20 before the
// toolpath's offset is taken off. Only engraving with cells adds the rectangle's corner, 10 and 20
// steps. The probe's offset applies to milling and takes 3 from x; in y it adds 5 for cells but
// takes 5 off for micrometre points.
TEST_F(ContourTracePathTest, MapCellsArePlacedByModeMarkerAndOrigin) {
  TBmpTrace own{"imgc.kwv"};
  own.TraceMode = 1;
  own.CellsPerStepX = 4;
  own.CellsPerStepY = 2;
  TBmpTrace picture{"imgcs.kwv"};
  picture.TraceMode = 0;
  picture.CellSize = 400;  // a quarter step
  picture.GridPitch = 1600;
  picture.GridShiftX = 0;
  // Changed on the global toolpath; the fixture's destructor puts the old values back even if a
  // check fails.
  gToolpath.Min[0] = -1000;  // micrometres
  gToolpath.Min[1] = -2000;
  const int32_t adjX = gToolpath.LenToSteps(16000, 0), adjY = gToolpath.LenToSteps(32000, 1);
  gFrameSet.ContourRect = {16000, 32000, 160000, 160000};  // 10 and 20 steps

  struct TCase {
    const char* What;
    int Mode;
    bool TipOffset;  // milling: the probe's offset of 300 and 500 micrometres, 3 and 5 steps
    const TBmpTrace* Trace;
    Txy Point;
    Txy Want;
  };
  const TCase cases[] = {
      {"engraving, own cells: shifted by the rectangle",
       MD_ENGRAVE,
       false,
       &own,
       {10, 10},
       {40 - adjX + 10, 20 - adjY + 20}},
      {"milling, own cells: not shifted", MD_MILL, false, &own, {10, 10}, {40 - adjX, 20 - adjY}},
      {"milling with the probe: y offset turned over",
       MD_MILL,
       true,
       &own,
       {10, 10},
       {40 - adjX - 3, 20 - adjY + 5}},
      {"micrometres with the probe", MD_MILL, true, nullptr, {1000, 1000}, {10 - 3, 10 - 5}},
      {"engraving, micrometres: not shifted", MD_ENGRAVE, false, nullptr, {1000, 1000}, {10, 10}},
      // Column 7 begins 2800 units in: snapped down to the grid, 1 step; row 9 is 3600 / 1600.
      {"engraving, picture cells", MD_ENGRAVE, false, &picture, {7, 9}, {1 + 10, 2 + 20}},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.Mode;
    XOptions.MillContTipOfs = c.TipOffset ? 1 : 0;
    XOptions.MillScanOfsX_Mkm = 300;
    XOptions.MillScanOfsY_Mkm = 500;
    List.InitArray();
    // The point is given twice, so no move is made and the start and stop frames show nothing but
    // the placement.
    EXPECT_NE(Run(c.Trace, {c.Point, c.Point}), 0) << c.What;
    const std::vector<TWant> want{{FRM_START, c.Want.x, c.Want.y, c.Want.x, c.Want.y},
                                  {FRM_END, c.Want.x, c.Want.y, 0, 0}};
    EXPECT_EQ(Frames(), want) << c.What;
  }
}

TEST_F(ContourTracePathTest, ASetStopFlagClearsTheList) {
  TBmpTrace trace{"imgc.kwv"};
  trace.TraceMode = 1;
  trace.CellsPerStepX = trace.CellsPerStepY = 1;
  ASSERT_NE(Run(&trace, {{0, 0}, {5, 0}, {5, 5}, {0, 0}}), 0);
  // Start, three moves and stop. This shows that the contour itself is fine, so the empty result
  // below comes from the stop flag alone.
  ASSERT_EQ(List.GetCount(), 5);
  trace.OwnStop = true;
  EXPECT_EQ(Run(&trace, {{0, 0}, {5, 0}, {5, 5}, {0, 0}}), 0);
  EXPECT_EQ(List.GetCount(), 0);
  // The array is gone too, not just the frames, so the list needs InitArray before it can take a
  // path again.
  EXPECT_FALSE(List.HasArray());
}

TEST_F(ContourTracePathTest, NothingIsMadeWithoutTwoPointsOrAnArray) {
  EXPECT_EQ(Run(nullptr, {{0, 0}}), 0);
  EXPECT_EQ(Run(nullptr, {}), 0);
  EXPECT_EQ(List.GetCount(), 0);
  EXPECT_EQ(LenMm, -1);  // untouched
  // InitArray is not called for this list, so even a contour with two different points gives 0 and
  // leaves it empty.
  TFrameList bare;
  bare.kind = TR_CONT;
  EXPECT_EQ(ContourToTracePath(bare, nullptr, {{0, 0}, {1000, 0}}, LenMm, TimeMs, 20), 0);
  EXPECT_EQ(bare.GetCount(), 0);
  TFrameList lines;
  lines.kind = TR_VEC;
  EXPECT_EQ(ContourToTracePath(lines, nullptr, {{0, 0}, {1000, 0}}, LenMm, TimeMs, 20), 0);
}

}  // namespace
