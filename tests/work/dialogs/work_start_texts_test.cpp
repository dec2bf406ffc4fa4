/*
 * Checks the texts of the dialog that offers a start point for the work. MakeWorkStartDlgTexts
 * takes the trace and frame number as arguments and reads the rest from globals: the machine's
 * last position, the zero point of the work frame, the job's offsets, the frame lists and the
 * layer table. The fixture fills these except for the layer table, which one test creates itself,
 * and clears them afterwards.
 */
#include "work/dialogs/work_start_texts.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/frame/null_work_frame.h"

namespace {

// Builds the expected text with the same step conversion, axis 0 for x and axis 1 for y, so the
// tests do not depend on the steps per millimetre. A scale of 25.4 turns millimetres into inches.
std::string Mm(const char* format, int x, int y, double scale = 1.0) {
  char text[160];
  std::snprintf(text, sizeof text, format, StepsToMm(x, 0) / scale, StepsToMm(y, 1) / scale);
  return text;
}

// A raster trace of three frames, a machine left at (4000, 8000), the zero point at
// (1600, 3200) and the job's offsets set.
class WorkStartTexts : public ::testing::Test {
 protected:
  WorkStartTexts() {
    XOptions.SetDefaults(0, 0);
    XOptions.IsInches = 0;
    gWorkThread.Reset();
    gWorkThread.Results.MCmdEndCoords.State.X = 4000;
    gWorkThread.Results.MCmdEndCoords.State.Y = 8000;
    Frame.SetWPZ({1600, 3200, 0});
    SetWorkFrame(&Frame);
    gWorkOffsets = TWorkOffsets{};
    // Different digits for each offset make a missing or wrongly signed one visible. The expected
    // shift is picture plus probe minus zero point: 100 + 10 - 1 = 109 in x and 200 + 20 - 2 = 218
    // in y.
    gWorkOffsets.PtImgSteps = {100, 200};
    gWorkOffsets.PtProbeSteps = {10, 20};
    gWorkOffsets.PtWpzSteps = {1, 2};
    // The list is global, so it is emptied first, then given its kind and its array before frames
    // are set.
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    list.Clear();
    list.kind = TR_BMP;
    list.InitArray();
    for (int i = 0; i < 3; ++i) {
      TFrame f{};
      f.kind = FRM_MOVE;
      // Frame i ends up at (1000, 500) × (i + 1), so a point in the text tells which frame it came
      // from.
      f.x = 1000 * (i + 1);
      f.y = 500 * (i + 1);
      f.dx = 64;
      f.dy = 32;
      list.SetFrame(i, f);
    }
  }
  ~WorkStartTexts() override {
    delete gLayers;
    gLayers = nullptr;
    // The global must let go of Frame here, because the member is destroyed right after this body.
    SetWorkFrame(nullptr);
    gFrameSet.Lists[TR_BMP].Clear();
    gWorkOffsets = TWorkOffsets{};
    gWorkThread.Reset();
  }
  TOptionsGuard Options;
  TNullWorkFrame Frame;
};

TEST_F(WorkStartTexts, ShowThePositionTheZeroPointAndTheStartFramesPoint) {
  const TWorkStartDlgTexts t = MakeWorkStartDlgTexts({TR_BMP, 2, false, false});
  EXPECT_EQ(t.Title, "Move start, mm");
  EXPECT_EQ(t.Position, Mm(" Current position: x = %.3lf, y = %.3lf", 4000, 8000));
  EXPECT_EQ(t.WZero, Mm("1)  workpiece zero:  x = %.3lf, y = %.3lf", 1600, 3200));
  // Frame 2 starts where its move starts, shifted onto the machine.
  EXPECT_EQ(t.StartFrame,
            "3)  start frame: #2" + Mm(", x = %.3lf, y = %.3lf", 3000 - 64 + 109, 1500 - 32 + 218));
}

// Frame numbers 0 and -5 are raised to 1. Frame 1 lies at (2000, 1000), which proves that the
// number shown and the point used are both the raised one, not the list's entry 0.
TEST_F(WorkStartTexts, FramesBelowOneStartAtTheFirst) {
  for (int frame : {0, -5}) {
    const TWorkStartDlgTexts t = MakeWorkStartDlgTexts({TR_BMP, frame, false, false});
    EXPECT_EQ(t.StartFrame, "3)  start frame: #1" +
                                Mm(", x = %.3lf, y = %.3lf", 2000 - 64 + 109, 1000 - 32 + 218))
        << frame;
  }
}

// The trace has the entries 0 to 2, so 3 is just past its end. The fixture fills no vector trace,
// and -1 and 99 name no list at all. The number is still shown in each case, only the coordinates
// are left out.
TEST_F(WorkStartTexts, AFrameTheTraceDoesNotHaveShowsNoPoint) {
  EXPECT_EQ(MakeWorkStartDlgTexts({TR_BMP, 3, false, false}).StartFrame, "3)  start frame: #3");
  EXPECT_EQ(MakeWorkStartDlgTexts({TR_VEC, 1, false, false}).StartFrame, "3)  start frame: #1");
  EXPECT_EQ(MakeWorkStartDlgTexts({-1, 1, false, false}).StartFrame, "3)  start frame: #1");
  EXPECT_EQ(MakeWorkStartDlgTexts({99, 1, false, false}).StartFrame, "3)  start frame: #1");
}

TEST_F(WorkStartTexts, InInchesEveryValueIsDividedBy25_4) {
  XOptions.IsInches = 1;
  const TWorkStartDlgTexts t = MakeWorkStartDlgTexts({TR_BMP, 1, false, false});
  EXPECT_EQ(t.Title, "Move start, inch");
  EXPECT_EQ(t.Position, Mm(" Current position: x = %.3lf, y = %.3lf", 4000, 8000, 25.4));
  EXPECT_EQ(t.WZero, Mm("1)  workpiece zero:  x = %.3lf, y = %.3lf", 1600, 3200, 25.4));
}

// One step off on either axis is enough to drop the remark, so the comparison is exact in steps
// and not made on the rounded text.
TEST_F(WorkStartTexts, TheWorkpieceZeroRemarkNeedsBothCoordinatesOfTheZeroPoint) {
  struct TCase {
    int32_t X, Y;
    bool Remark;
  };
  const TCase cases[] = {{1600, 3200, true}, {1600, 3201, false}, {1601, 3200, false}};
  for (const TCase& c : cases) {
    gWorkThread.Results.MCmdEndCoords.State.X = c.X;
    gWorkThread.Results.MCmdEndCoords.State.Y = c.Y;
    const std::string expected = Mm(" Current position: x = %.3lf, y = %.3lf", c.X, c.Y) +
                                 (c.Remark ? " (workpiece zero)" : "");
    EXPECT_EQ(MakeWorkStartDlgTexts({TR_BMP, 1, false, false}).Position, expected) << c.X << c.Y;
  }
}

TEST_F(WorkStartTexts, ThePicturesPlaceIsGreyedAtTheOrigin) {
  // Without a layer table the picture counts as lying at the origin.
  TWorkStartDlgTexts t = MakeWorkStartDlgTexts({TR_BMP, 1, false, false});
  EXPECT_EQ(t.Offset, "2)  picture layout on workpiece:  x = 0.000, y = 0.000");
  EXPECT_FALSE(t.OffsetEnabled);

  ResetLayers();
  // The reference stays valid for the whole loop because no layer is added after it, so each case
  // just moves the same layer.
  TLayer& layer = gLayers->GetLyr(gLayers->NewLyr(0, LF_RASTER));
  struct TCase {
    int32_t X, Y;  // 1/16000 mm
    int Inches;
    const char* Text;
    bool Enabled;
  };
  // 24000 / 16000 gives 1.5 mm, and 406400 / 16000 gives 25.4 mm or 1 inch. The line is enabled as
  // soon as one coordinate differs from zero, negative values included.
  const TCase cases[] = {
      {0, 0, 0, "2)  picture layout on workpiece:  x = 0.000, y = 0.000", false},
      {24000, 0, 0, "2)  picture layout on workpiece:  x = 1.500, y = 0.000", true},
      {0, -8000, 0, "2)  picture layout on workpiece:  x = 0.000, y = -0.500", true},
      {406400, 812800, 1, "2)  picture layout on workpiece:  x = 1.000, y = 2.000", true},
  };
  for (const TCase& c : cases) {
    layer.X = c.X;
    layer.Y = c.Y;
    XOptions.IsInches = c.Inches;
    t = MakeWorkStartDlgTexts({TR_BMP, 1, false, false});
    EXPECT_EQ(t.Offset, c.Text);
    EXPECT_EQ(t.OffsetEnabled, c.Enabled) << c.Text;
  }
}

}  // namespace
