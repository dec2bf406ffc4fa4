// The work offsets and where a trace frame starts.

#include <gtest/gtest.h>

#include <memory>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "work/start/assign_offsets.h"
#include "work/start/start_test_env.h"

namespace {

// Checks how a trace's frame, marker and displayed position are worked out from the picture's
// place, the workpiece zero point and the probe offset. The fixture publishes a document and one
// picture layer through globals, and the tests then set options and read the results back from
// gWorkOffsets or from return values. Lengths are held in 1/16000 mm, probe offsets in micrometres
// and results mostly in machine steps, so most expected numbers are unit conversions. The later
// tests look up frames in gFrameSet, which InstallRasterFrames must fill first.
constexpr int32_t FINE_MM = 16000;

class AssignOffsetsTest : public TStartTest {
 protected:
  void SetUp() override {
    TStartTest::SetUp();
    Doc = std::make_unique<CKweltDoc>();
    gDoc = Doc.get();
    // A 400 mm × 600 mm workpiece with its zero point in the middle; steps of 0.1 mm.
    Doc->Stone.Width = 400 * FINE_MM;
    Doc->Stone.Height = 600 * FINE_MM;
    Doc->Stone.ZeroKind = 4;
    const int slot = AddPictureLayer();
    // With a step of 1600 units, 10 mm is 160000 / 1600 = 100 steps and 20 mm is 200 steps. These
    // are the picture coordinates the tables below expect.
    gLayers->GetLyr(slot).X = 10 * FINE_MM;
    gLayers->GetLyr(slot).Y = 20 * FINE_MM;
    gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
    Slot = slot;
  }
  void TearDown() override {
    // The global pointer is cleared before the document is destroyed, so nothing run during the
    // teardown can reach a dead document through gDoc.
    gDoc = nullptr;
    Doc.reset();
    TStartTest::TearDown();
  }
  std::unique_ptr<CKweltDoc> Doc;
  int Slot = -1;
};

TEST_F(AssignOffsetsTest, NoTraceOrNoModeLeavesEverythingZero) {
  struct TCase {
    int32_t Trace;
    int32_t Mode;
  };
  for (const TCase c : {TCase{-1, 2}, TCase{-1, 1}, TCase{TR_BMP, 0}, TCase{TR_CONT, 4}}) {
    SCOPED_TRACE(c.Trace * 10 + c.Mode);
    // Non-zero values are planted before the call, so the test fails if AssignOffsets merely
    // returns early without clearing the record. A cleared record has TraceId -1, not 0, because 0
    // is a real trace (TR_BMP).
    gWorkOffsets.PtImgSteps = {1, 2};
    gWorkOffsets.TraceId = TR_VEC;
    AssignOffsets(c.Trace, true, c.Mode);
    EXPECT_EQ(gWorkOffsets, TWorkOffsets{});
    EXPECT_EQ(gWorkOffsets.TraceId, -1);
  }
}

TEST_F(AssignOffsetsTest, ZeroPointAnchorOnTheWorkpiece) {
  Doc->Stone.ZeroX = FINE_MM;
  Doc->Stone.ZeroY = -2 * FINE_MM;
  const int32_t w = 400 * FINE_MM, h = 600 * FINE_MM;
  struct TCase {
    int32_t Kind;
    int32_t X, Y;
  };
  // Kinds 0 to 3 are the corners, 4 the centre and 5 to 8 the middles of the edges. Values outside
  // that range, here 9 and -1, fall back to the corner at (0, 0). ZeroX and ZeroY are added in all
  // cases, the fallback included.
  const TCase cases[] = {{0, 0, 0},         {1, 0, h},     {2, w, 0},         {3, w, h},
                         {4, w / 2, h / 2}, {5, w / 2, 0}, {6, 0, h / 2},     {7, w / 2, h},
                         {8, w, h / 2},     {9, 0, 0},     {-1, 0, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Doc->Stone.ZeroKind = c.Kind;
    EXPECT_EQ(GetAlignAnchor(false), (TStepPt{c.X + FINE_MM, c.Y - 2 * FINE_MM}));
  }
  // Mode 4: (200, 300) mm plus the offset (1, -2) mm, in steps of 0.1 mm.
  Doc->Stone.ZeroKind = 4;
  // The argument true asks for steps instead of fine units: (200 + 1) mm / 0.1 mm = 2010 and (300
  // - 2) mm / 0.1 mm = 2980.
  EXPECT_EQ(GetAlignAnchor(true), (TStepPt{2010, 2980}));
}

TEST_F(AssignOffsetsTest, OffsetsByTraceModeAndLayoutView) {
  // The laser's probe sits 1 mm right of and 2 mm below the beam.
  XOptions.IsLaserEngrave = 1;
  XOptions.LaserType = 0;
  XOptions.LaserScanOfsX_Mkm = 1000;
  XOptions.LaserScanOfsY_Mkm = -2000;
  // Picture at (100, 200) steps, zero point at (2000, 3000), probe (10, -20) for the contour.
  struct TCase {
    int32_t Trace;
    int32_t Mode;
    bool Layout;
    TStepPt Frame, Marker, Info;
  };
  // Without the layout view, positions are relative to the picture; with it, to the workpiece. For
  // the contour in mode 1 that gives 10 - 100 = -90 and -20 - 200 = -220, against (10, -20) in
  // layout. In modes 2 and 3 the marker sits on the zero point, 2000 - 100 = 1900 without layout.
  // Info equals the marker, less the zero point in layout: 100 - 2000 = -1900.
  const TCase cases[] = {
      {TR_BMP, 1, false, {0, 0}, {0, 0}, {0, 0}},
      {TR_BMP, 1, true, {100, 200}, {100, 200}, {-1900, -2800}},
      {TR_CONT, 1, false, {-90, -220}, {-90, -220}, {-90, -220}},
      {TR_CONT, 1, true, {10, -20}, {10, -20}, {-1990, -3020}},
      {TR_MOVE, 1, true, {2000, 3000}, {2000, 3000}, {0, 0}},
      {TR_BMP, 2, false, {0, 0}, {1900, 2800}, {1900, 2800}},
      {TR_BMP, 2, true, {100, 200}, {2000, 3000}, {0, 0}},
      {TR_CONT, 2, true, {10, -20}, {2000, 3000}, {0, 0}},
      {TR_MOVE, 2, false, {0, 0}, {1900, 2800}, {1900, 2800}},
      {TR_VEC, 3, true, {100, 200}, {2000, 3000}, {0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Trace) + " mode " + std::to_string(c.Mode) +
                 (c.Layout ? " layout" : ""));
    AssignOffsets(c.Trace, c.Layout, c.Mode);
    const TWorkOffsets& o = gWorkOffsets;
    EXPECT_EQ(o.TraceId, c.Trace);
    EXPECT_EQ(o.ModeFlags, c.Mode);
    EXPECT_EQ(o.StepX, 1600);
    EXPECT_EQ(o.StepY, 1600);
    EXPECT_EQ(o.PtImgSteps, (TStepPt{100, 200}));
    EXPECT_EQ(o.PtWpzSteps, (TStepPt{2000, 3000}));
    // The probe offset belongs to the traces that measure the surface, so the raster, vector and
    // move rows must show it as zero even though the options hold one.
    const bool probed = c.Trace == TR_CONT || c.Trace == TR_SGRID;
    EXPECT_EQ(o.PtProbeSteps, (probed ? TStepPt{10, -20} : TStepPt{}));
    EXPECT_EQ(o.PtOfsFrame, c.Frame);
    EXPECT_EQ(o.PtOfsMarker, c.Marker);
    EXPECT_EQ(o.PtOfsInfo, c.Info);
  }
}

TEST_F(AssignOffsetsTest, MillingTakesOnlyTheProbe) {
  XOptions.Mode = MD_MILL;
  XOptions.MillScanOfsX_Mkm = 500;
  XOptions.MillScanOfsY_Mkm = 300;
  AssignOffsets(TR_SGRID, false, 2);
  // The layer and the zero point set up by the fixture would give (100, 200) and (2000, 3000);
  // milling must ignore both. What remains is the probe: 500 and 300 micrometres at 100 per step
  // are 5 and 3 steps, and the frame offset equals it.
  EXPECT_EQ(gWorkOffsets.PtImgSteps, TStepPt{});
  EXPECT_EQ(gWorkOffsets.PtWpzSteps, TStepPt{});
  EXPECT_EQ(gWorkOffsets.PtProbeSteps, (TStepPt{5, 3}));
  EXPECT_EQ(gWorkOffsets.PtOfsFrame, (TStepPt{5, 3}));
  // The contour takes the probe only with the tip offset on.
  EXPECT_EQ(GetMarkerOffset(TR_CONT, false), TStepPt{});
  XOptions.MillContTipOfs = 1;
  // GetMarkerOffset answers in micrometres, hence 500 and 300 here where the step record above
  // holds 5 and 3.
  EXPECT_EQ(GetMarkerOffset(TR_CONT, false), (TStepPt{500, 300}));
}

TEST_F(AssignOffsetsTest, MarkerOffsetOfTheLaserSensors) {
  XOptions.IsLaserEngrave = 1;
  // Six different values make it plain which pair of options was picked. Laser type 0 uses the
  // first pair; type 1 uses the diode pair, or the third pair once both IsLaserScan and
  // IsLdLevelLaser are on.
  XOptions.LaserScanOfsX_Mkm = 1;
  XOptions.LaserScanOfsY_Mkm = 2;
  XOptions.LaserScanOfsDiodeX_Mkm = 3;
  XOptions.LaserScanOfsDiodeY_Mkm = 4;
  XOptions.LaserType = 0;
  XOptions.IsLaserScan = 0;
  XOptions.LaserLScanOfsX_Mkm = 5;
  XOptions.LaserLScanOfsY_Mkm = 6;
  EXPECT_EQ(GetMarkerOffset(TR_BMP, false), TStepPt{});
  EXPECT_EQ(GetMarkerOffset(TR_SGRID, false), (TStepPt{1, 2}));
  XOptions.LaserType = 1;
  EXPECT_EQ(GetMarkerOffset(TR_CONT, false), (TStepPt{3, 4}));
  XOptions.IsLaserScan = 1;
  XOptions.IsLdLevelLaser = 1;
  EXPECT_EQ(GetMarkerOffset(TR_CONT, false), (TStepPt{5, 6}));
  XOptions.IsLaserEngrave = 0;
  EXPECT_EQ(GetMarkerOffset(TR_CONT, false), TStepPt{});
}

TEST_F(AssignOffsetsTest, TraceFramePositionWithTheContrastShift) {
  InstallRasterFrames(2);
  int32_t start[2] = {}, end[2] = {};
  {
    // The frame lists are read under their lock, and the block ends the lock before
    // GetTraceFramePos is called.
    std::lock_guard lock(gFrameSet.Lock);
    ASSERT_NE(gFrameSet.Lists[TR_BMP].GetFramePoints(2, start, end), 0);
  }
  TStepPt p;
  ASSERT_EQ(GetTraceFramePos(Slot, TR_BMP, 2, p), 1);
  EXPECT_EQ(p, (TStepPt{start[0], start[1]}));
  // A contrast layer with a step of 0.105 mm is shifted by 0.075 mm (one step) on its pass.
  TLayer& l = gLayers->GetLyr(Slot);
  l.Contrast = 1;
  l.Material.CpStep = 1680;
  ASSERT_EQ(GetTraceFramePos(Slot, TR_BMP, 2, p), 1);
  EXPECT_EQ(p, (TStepPt{start[0] + 1, start[1] + 1}));
  l.Material.CpStep = 1679;
  EXPECT_EQ(GetContrastShift(-1), TStepPt{});
}

TEST_F(AssignOffsetsTest, MissingFrameGives766WithTheTraceName) {
  InstallRasterFrames(2);
  struct TCase {
    int32_t Trace;
    const char* Text;
  };
  const TCase cases[] = {
      {TR_BMP, "Can't find tool start position:\nframe=99, trace_id=0 (TR_BMP)"},
      {TR_MOVE, "Can't find tool start position:\nframe=99, trace_id=4 (TR_MOVE)"},
      {-1, "Can't find tool start position:\nframe=99, trace_id=-1 (TR_NULL)"},
  };
  for (const TCase& c : cases) {
    TScriptedUi ui;
    ui.Answer(IDOK);
    // The out parameter starts with recognisable values because a failed lookup must leave the
    // caller's point untouched, besides returning 0 and showing one message.
    TStepPt p{7, 8};
    EXPECT_EQ(GetTraceFramePos(-1, c.Trace, 99, p), 0);
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, c.Text);
    EXPECT_EQ(p, (TStepPt{7, 8}));
  }
}

TEST_F(AssignOffsetsTest, RunUpOfARasterLineBySide) {
  InstallRasterFrames(2);
  gFrameSet.RampSteps = 30;
  int32_t step = 5;
  // The sign follows the side from which the line is entered: frame 2 gets +30 and frame 4 gets
  // -30. Frame 1 exists but has no run-up, so it succeeds with 0, whereas the unknown frame 99
  // returns 0 as its result.
  EXPECT_EQ(GetTraceFrameStep(TR_BMP, 2, step), 1);
  EXPECT_EQ(step, 30);
  EXPECT_EQ(GetTraceFrameStep(TR_BMP, 4, step), 1);
  EXPECT_EQ(step, -30);
  EXPECT_EQ(GetTraceFrameStep(TR_BMP, 1, step), 1);
  EXPECT_EQ(step, 0);
  EXPECT_EQ(GetTraceFrameStep(TR_BMP, 99, step), 0);
  EXPECT_EQ(step, 0);
}

}  // namespace
