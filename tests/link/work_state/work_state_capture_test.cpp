/*
 * Checks how a work state is captured at the start of a job and turned back into the point to
 * resume from. PrepareWorkCtl gathers the record from the options, the offsets, the frame or
 * toolpath line and the fake services; SaveStateToVectorCtl takes the offsets out again and fills
 * the worker's VecCtl. The fixture sets the global state both of them read, with different numbers
 * for most terms, so that a swapped or forgotten one changes a sum. The last test sends the record
 * through a file in between and expects the same VecCtl.
 */
#include "link/work_state/work_state_capture.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "common/files/le_bytes.h"
#include "common/math/checksums.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "document/seams/null/window/null_mill_view_services.h"
#include "link/work_state/work_capture_services.h"
#include "link/work_state/work_offsets.h"
#include "link/work_state/work_state_file.h"
#include "link/worker/work_thread.h"
#include "support/installed_seam.h"
#include "support/log_sink_recorder.h"
#include "support/options_guard.h"
#include "support/temp_folder.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

// The main frame, the toolpath and the views as a test sets them.
class TFakeCapture : public IWorkCaptureServices {
 public:
  // Also the speed a record falls back to when the start line has no valid spindle state.
  int32_t DefaultSpeed = 12000;
  std::map<int, std::array<int32_t, 3>> Lines;
  std::string FileName = "/jobs/part.nc";
  TMillPathInfo Info;
  std::map<int, int32_t> PrescanDz;
  int PrescanQueries = 0;
  TWorkDisplay Display;
  int32_t GridValue = 0;
  std::vector<std::array<int32_t, 3>> Drawn;

  int32_t GetDefaultSpindleSpeed() override { return DefaultSpeed; }
  bool GetToolpathLinePos(int line, int32_t mkm[3]) override {
    auto it = Lines.find(line);
    if (it == Lines.end()) return false;
    for (int i = 0; i < 3; ++i) mkm[i] = it->second[static_cast<size_t>(i)];
    return true;
  }
  std::string GetToolpathFileName() override { return FileName; }
  TMillPathInfo GetMillPathInfo() override { return Info; }
  int32_t GetPrescanFocusToStartDzSteps(int frame) override {
    // Counted so that a test can tell a remembered distance from one asked for again.
    ++PrescanQueries;
    // A frame the test has not set reads as 0, since the map creates the entry.
    return PrescanDz[frame];
  }
  TWorkDisplay GetWorkDisplay() override { return Display; }
  int32_t GetScanGridValue() override { return GridValue; }
  void DrawTracePos(const int32_t steps[3]) override { Drawn.push_back({steps[0], steps[1], steps[2]}); }
};

// The toolpath's G-code states by line.
class TFakeGStates final : public TNullToolpathServices {
 public:
  std::map<int, TResumeGState> States;
  bool GetToolpathGState(int line, TToolpathGState& out) override {
    // A line without an entry reports failure and leaves out untouched, which stands for a
    // toolpath with no readable state there.
    auto it = States.find(line);
    if (it == States.end()) return false;
    out = it->second;
    return true;
  }

 private:
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, this};
};

class WorkStateCapture : public ::testing::Test {
 protected:
  WorkStateCapture() {
    // The reset comes before HandOverTask and the Command and Loop values below, so that they are
    // written into a fresh worker.
    gWorkThread.Reset();
    HandOverTask();
    SavedOffsets = gWorkOffsets;
    gWorkOffsets = TWorkOffsets{};
    gWorkOffsets.PtImgSteps = {100, 200};
    gWorkOffsets.PtWpzSteps = {10, 20};
    gWorkOffsets.PtProbeSteps = {1, 2};
    XOptions.ZCtlMode = 0;
    XOptions.IsAbsCoords = 1;
    XOptions.IsSetFocusAtWpz = 0;
    TFrameList& vec = gFrameSet.Lists[TR_VEC];
    vec.Clear();
    vec.InitArray();
    // Frame i lies at (1000 * i, 400 * i), so frame 5 is (5000, 2000); the tests' expected sums
    // build on this.
    for (int i = 0; i < 8; ++i) {
      TFrame f{};
      f.kind = FRM_LINE;
      f.x = 1000 * i;
      f.y = 400 * i;
      vec.SetFrame(i, f);
    }
    ResetLayers();
    Slot = gLayers->NewLyr(0, LF_VECTOR);
    TLayer& l = gLayers->GetLyr(Slot);
    l.SrcPath = "/stones/rose.vec";
    l.X = 16000;
    l.Y = 32000;
    // The layer's override of 85 percent and fast feed on are what an engraving must record; the
    // milling test sets 70 and off in the options, which shows which source was used.
    l.Material.VecOverride = 85;
    l.Material.FastFeed = 1;
    l.Material.CpStep = 123;
    gLayers->PathPoints.resize(17);
    gWorkThread.Command.TaskTraceId = TR_VEC;
    gWorkThread.Command.WorkTraceId = TR_VEC;
    gWorkThread.Loop.MillEndFrame_Sel = 6;
  }
  ~WorkStateCapture() override {
    gFrameSet.Lists[TR_VEC].Clear();
    ResetLayers();
    gWorkOffsets = SavedOffsets;
    gWorkThread.Reset();
  }

  // The job's zero point and the vector trace's origin, as the work execution hands them over.
  static void HandOverTask() {
    gWorkThread.Task.WZero = {7, 8, 9};
    gWorkThread.Task.VecTraceOrgX = 50;
    gWorkThread.Task.VecTraceOrgY = 3000;
  }

  // Returns a copy taken under WorkLock, so the tests compare a snapshot and hold no lock while
  // they do.
  TVectorCtl VecCtl() {
    std::lock_guard lock(gWorkThread.WorkLock);
    return gWorkThread.VecCtl;
  }

  TOptionsGuard Options;
  TFakeCapture Fake;
  TFakeGStates GStates;
  // Declared after Fake because it keeps a pointer to it: members are destroyed in reverse order,
  // so the seam goes before the object it points to.
  TInstalledSeam<IWorkCaptureServices> Installed{gWorkCaptureServices, &Fake};
  TWorkOffsets SavedOffsets;
  int Slot = -1;
};

TEST_F(WorkStateCapture, AnEngravingStartIsTakenFromTheFrameTheOffsetsAndTheZeroPoint) {
  XOptions.Mode = 0;
  Fake.Display.WorkSelLockedWH[1] = 0.5;
  Fake.Display.WorkSel[4] = 3;
  Fake.Display.Outline[0] = 250000;
  Fake.Display.ContourPath = "/stones/outline.dxf";
  TWorkState ws;
  EXPECT_EQ(PrepareWorkCtl(WS_START_TASK, ws, 5), 1);
  // x = probe - wpz + picture + frame + zero: 1 - 10 + 100 + 5000 + 7.
  EXPECT_EQ(ws.StartPos[0], 5098);
  // The y terms follow the same pattern as x and give 2190. Z takes only the zero point's 9, as
  // level control is off.
  EXPECT_EQ(ws.StartPos[1], 2 - 20 + 200 + 2000 + 8);
  EXPECT_EQ(ws.StartPos[2], 9);
  EXPECT_EQ(ws.WZero[0], 7);
  EXPECT_EQ(ws.WZero[2], 9);
  EXPECT_EQ(ws.Mode, 0);
  EXPECT_EQ(ws.MCmd, 7);
  EXPECT_EQ(ws.TaskTraceId, TR_VEC);
  EXPECT_EQ(ws.StartFrame, 5);
  EXPECT_EQ(ws.IsMillStartSel, 0);
  EXPECT_EQ(ws.IsAbsCoords, 1);
  EXPECT_EQ(ws.RiBase, -10000000);
  EXPECT_EQ(ws.ZTchBase, INT_MAX);
  EXPECT_EQ(ws.OrigImgPath, "/stones/rose.vec");
  EXPECT_EQ(ws.Lyr, Slot);
  EXPECT_EQ(ws.NFrames, 8);
  EXPECT_EQ(ws.Xy0Mkm[0], 16000);
  EXPECT_EQ(ws.Xy0Mkm[1], 32000);
  EXPECT_EQ(ws.IsVectorLyr, 1);
  EXPECT_EQ(ws.GPathCount, 17);
  EXPECT_EQ(ws.WorkSel[4], 3);
  EXPECT_EQ(ws.WorkSelLockedWH[1], 0.5);
  EXPECT_EQ(ws.OutlineWMkm, 250000);
  EXPECT_EQ(ws.ContourPath, "/stones/outline.dxf");
  EXPECT_EQ(ws.Path.MillVOvrPercent, 85);
  EXPECT_EQ(ws.Path.IsMillOvrFF, 1);
  EXPECT_EQ(ws.Path.MillEndFrame, 6);
  // The material's step at its byte 4; the curve tables' words cleared.
  EXPECT_EQ(ws.Material[4], 123);
  for (size_t at : {size_t{512}, size_t{784}})
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(ws.Material[at + k], 0);
  // The record has to be encoded into Raw with its checksum as well as filled in field by field;
  // decoding Raw shows that the two agree.
  EXPECT_TRUE(IsWorkStateCrcValid(ws.Raw));
  EXPECT_EQ(DecodeWorkState(ws.Raw).StartPos[0], 5098);
}

TEST_F(WorkStateCapture, WithLevelControlTheStartZIsThePrescanDistanceFromFrameOne) {
  XOptions.Mode = 0;
  XOptions.ZCtlMode = 1;
  Fake.PrescanDz = {{1, 40}, {5, 65}, {6, 90}};
  TWorkState ws;
  ASSERT_EQ(PrepareWorkCtl(WS_START_TASK, ws, 5), 1);
  // 65 for frame 5 less 40 for frame 1 plus the zero point's 9 gives 34.
  EXPECT_EQ(ws.StartPos[2], 65 - 40 + 9);
  EXPECT_EQ(ws.ZCtlMode, 1);
  // Frame 1's distance is asked once per task.
  Fake.PrescanDz[1] = 1000;
  ASSERT_EQ(PrepareWorkCtl(WS_START_TASK, ws, 6), 1);
  EXPECT_EQ(ws.StartPos[2], 90 - 40 + 9);
  // Frames 1 and 5 were asked in the first call and only frame 6 in the second. Had frame 1 been
  // asked again, its new distance of 1000 would have given 90 - 1000 + 9 = -901 instead of 59.
  EXPECT_EQ(Fake.PrescanQueries, 3);
  // The job's prescan reference goes with it, for a resume to keep.
  EXPECT_EQ(ws.PrescanZRef, INT_MAX);
  gWorkThread.Prescan.ZRef = 37;
  ASSERT_EQ(PrepareWorkCtl(WS_START_TASK, ws, 6), 1);
  EXPECT_EQ(ws.PrescanZRef, 37);
  EXPECT_EQ(DecodeWorkState(ws.Raw).PrescanZRef, 37);
}

TEST_F(WorkStateCapture, AMillingStartIsTheToolpathLineInStepsWithYNegated) {
  XOptions.Mode = 2;
  XOptions.MillVOvrPercent = 70;
  XOptions.IsMillOvrFF = 0;
  Fake.Lines[3] = {12345, 6789, -500};
  GStates.States[3] = TResumeGState{'C', 18000, 0, false};
  Fake.Info.NLinesFile = 900;
  TWorkState ws;
  EXPECT_EQ(PrepareWorkCtl(WS_START_MILL, ws, 3), 1);
  // Toolpath positions come in thousandths of a millimetre, so 12345 is 12.345 mm. The conversion
  // to steps is done per axis, and the zero point is added afterwards.
  EXPECT_EQ(ws.StartPos[0], MmToSteps(0, 12.345) + 7);
  EXPECT_EQ(ws.StartPos[1], -MmToSteps(1, 6.789) + 8);
  EXPECT_EQ(ws.StartPos[2], MmToSteps(2, -0.5) + 9);
  // If 6.789 mm came out as 0 steps, the check of the negated y would pass with either sign.
  EXPECT_NE(MmToSteps(1, 6.789), 0);
  EXPECT_EQ(ws.OrigImgPath, "/jobs/part.nc");
  EXPECT_EQ(ws.IsMillStartSel, 1);
  EXPECT_EQ(ws.SpindleM, 'C');
  EXPECT_EQ(ws.SpindleS, 18000);
  EXPECT_EQ(ws.Path.NLinesFile, 900);
  EXPECT_EQ(ws.Path.MillVOvrPercent, 70);
  EXPECT_EQ(ws.Path.MillEndFrame, 6);
}

// A start's record keeps how the 3D view looked at the toolpath; without a 3D view it keeps
// none.
TEST_F(WorkStateCapture, AStartKeepsTheCameraOfThe3DViewWhenThereIsOne) {
  struct TStartViews final : TNullMillViewServices {
    bool View = true;
    bool Has3DView() override { return View; }
    // The camera answers with the same values whether or not there is a view, so the zeros
    // expected without one prove that Has3DView decides.
    TCamera3D GetCamera3D() override { return {250.0, 1.5, -2.5, {0.0, 0.6, 0.0, 0.8}}; }
  } views;
  TInstalledSeam<IMillViewServices> installed{gMillViewServices, &views};
  XOptions.Mode = 2;
  GStates.States[0] = {'E', 0};
  for (const bool view : {true, false}) {
    SCOPED_TRACE(view ? "3D view" : "no 3D view");
    views.View = view;
    TWorkState ws;
    PrepareWorkCtl(WS_START_MILL, ws, 0);
    EXPECT_EQ(ws.Path.SceneDist, view ? 250.0 : 0.0);
    EXPECT_EQ(ws.Path.ThingXOfs, view ? 1.5 : 0.0);
    EXPECT_EQ(ws.Path.ThingYOfs, view ? -2.5 : 0.0);
    EXPECT_EQ(ws.Path.CameraQuat[1], view ? 0.6 : 0.0);
    EXPECT_EQ(ws.Path.CameraQuat[3], view ? 0.8 : 0.0);
  }
}

TEST_F(WorkStateCapture, OnlyAValidSpindleStateAtTheStartLineIsKept) {
  XOptions.Mode = 2;
  struct TCase {
    const char* name;
    bool readable;
    TResumeGState state;
    int result;
    int32_t m, s;
  };
  // C and D need a speed from 60 to 60000, with both ends tried for C, while E is taken with any
  // speed. A refused state gives result 0 and is replaced by C at the default speed of 12000. The
  // toolpath line has no position in Fake.Lines, yet the valid cases return 1: the result follows
  // the spindle state.
  const TCase cases[] = {
      {"C below the range", true, {'C', 59}, 0, 'C', 12000},
      {"C at the bottom", true, {'C', 60}, 1, 'C', 60},
      {"C at the top", true, {'C', 60000}, 1, 'C', 60000},
      {"C above the range", true, {'C', 60001}, 0, 'C', 12000},
      {"D in range", true, {'D', 100}, 1, 'D', 100},
      {"D below the range", true, {'D', 59}, 0, 'C', 12000},
      {"E with no speed", true, {'E', 0}, 1, 'E', 0},
      {"E with any speed", true, {'E', 99999}, 1, 'E', 99999},
      {"another letter", true, {'F', 1000}, 0, 'C', 12000},
      {"no state", false, {'C', 1000}, 0, 'C', 12000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the state of the case before would still be there for the "no state" case.
    GStates.States.clear();
    if (c.readable) GStates.States[2] = c.state;
    TWorkState ws;
    EXPECT_EQ(PrepareWorkCtl(WS_START_MILL, ws, 2), c.result);
    EXPECT_EQ(ws.SpindleM, c.m);
    EXPECT_EQ(ws.SpindleS, c.s);
  }
}

TEST_F(WorkStateCapture, TheScanGridIsKeptWithAMillingJob) {
  XOptions.Mode = 2;
  GStates.States[0] = {'E', 0};
  Fake.GridValue = 4;
  XOptions.IsMillScanGridOn = 1;
  TWorkState ws;
  PrepareWorkCtl(WS_START_MILL, ws, 0);
  // No grid is loaded: the option alone does not count.
  EXPECT_EQ(ws.IsXScanGridExists, 0);
  EXPECT_EQ(ws.IsXScanGridOn, 0);
  // The grid value of 4 from the services is recorded even though the grid counts as neither
  // present nor on.
  EXPECT_EQ(ws.IsXScanGridApply, 4);
}

// Hand-computed: start (5098, 2190, 9) - zero (7, 8, 9) = (5091, 2182, 0); + wpz - probe - picture
// = (5000, 2000, 0); x - origin 50 = 4950; y = origin 3000 - 2000 = 1000.
TEST_F(WorkStateCapture, AnEngravingRestoreGivesTheFramePositionAgainstTheTraceOrigin) {
  XOptions.Mode = 0;
  // The G-code state is looked up by the start frame for an engraving too, not only for milling.
  GStates.States[5] = {'E', 0, 1500, true};
  TWorkState ws;
  ASSERT_EQ(PrepareWorkCtl(WS_START_TASK, ws, 5), 1);
  // The recorder starts after the capture, so the single expected line is the restore's own.
  TLogSinkRecorder log;
  SaveStateToVectorCtl(ws);
  const TVectorCtl vc = VecCtl();
  EXPECT_EQ(vc.ResumeFrame, 5);
  EXPECT_FALSE(vc.IsVecBack);
  EXPECT_EQ(vc.PauseX, 4950);
  EXPECT_EQ(vc.PauseY, 1000);
  EXPECT_EQ(vc.PauseZ, 0);
  EXPECT_EQ(vc.GState, (TResumeGState{'E', 0, 1500, true}));
  EXPECT_EQ(gWorkThread.Loop.VecStartIndex, 5);
  ASSERT_EQ(Fake.Drawn.size(), 1u);
  EXPECT_EQ(Fake.Drawn[0], (std::array<int32_t, 3>{4950, 1000, 0}));
  EXPECT_EQ(log.UiTexts(), (std::vector<std::string>{
                               "SaveStateToVectorCtl(): IsVecBack=0, ResumeFrame=5, Pause: (x4950, "
                               "y1000, z0)\n"}));
}

// The pause point of a vector layer at a reported position: minus the zero point and the
// picture offset, plus the workpiece-zero offset, minus the trace origin (y mirrored about it).
TEST_F(WorkStateCapture, AnEngravingRestoreMatchesThePausePointOfTheSamePosition) {
  XOptions.Mode = 0;
  // The pause formula below has no probe term, so the probe offset is set to 0 to make the two
  // comparable. For frame 3 the start is (3097, 1388): x gives 3097 - 7 - 100 + 10 - 50 = 2950, y
  // gives 3000 - (1388 - 8 - 200 + 20) = 1800.
  gWorkOffsets.PtProbeSteps = {0, 0};
  TWorkState ws;
  ASSERT_EQ(PrepareWorkCtl(WS_START_TASK, ws, 3), 1);
  SaveStateToVectorCtl(ws);
  const int32_t reported[2] = {ws.StartPos[0], ws.StartPos[1]};
  const int32_t pauseX = reported[0] - 7 - 100 + 10 - 50;
  const int32_t pauseY = 3000 - (reported[1] - 8 - 200 + 20);
  EXPECT_EQ(VecCtl().PauseX, pauseX);
  EXPECT_EQ(VecCtl().PauseY, pauseY);
  EXPECT_EQ(pauseX, 3000 - 50);
  EXPECT_EQ(pauseY, 3000 - 1200);
}

TEST_F(WorkStateCapture, ThePauseZFollowsThePrescanBaseOnlyWhenItIsKnown) {
  XOptions.Mode = 0;
  struct TCase {
    const char* name;
    int32_t zctl;
    int32_t base;
    int32_t z;
  };
  // Start z 250, zero z 9, frame 1's prescan distance 40.
  const TCase cases[] = {
      {"no level control", 0, 30, 250 - 9},
      {"base unknown", 1, INT_MAX, 250 - 9},
      {"base known", 1, 30, 250 - 30 - 40},
  };
  Fake.PrescanDz = {{1, 40}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is filled by hand and never encoded, so the restore has to work from its fields
    // and not from Raw.
    TWorkState ws;
    ws.Mode = 0;
    ws.StartFrame = 2;
    ws.StartPos[2] = 250;
    ws.ZCtlMode = c.zctl;
    ws.ZTchBase = c.base;
    SaveStateToVectorCtl(ws);
    EXPECT_EQ(VecCtl().PauseZ, c.z);
  }
}

TEST_F(WorkStateCapture, AMillingRestoreNegatesYAndTakesTheSpindleAndTheGCodeState) {
  XOptions.Mode = 2;
  Fake.Lines[4] = {2000, 3000, -1000};
  GStates.States[4] = {'D', 24000, 800, false};
  TWorkState ws;
  ASSERT_EQ(PrepareWorkCtl(WS_START_MILL, ws, 4), 1);
  SaveStateToVectorCtl(ws);
  const TVectorCtl vc = VecCtl();
  EXPECT_EQ(vc.ResumeFrame, 4);
  EXPECT_EQ(vc.PauseX, MmToSteps(0, 2.0));
  // The capture stored -MmToSteps(1, 3.0) + 8. Taking off the zero point's 8 and negating once
  // more brings back the toolpath's own positive y.
  EXPECT_EQ(vc.PauseY, MmToSteps(1, 3.0));
  EXPECT_EQ(vc.PauseZ, MmToSteps(2, -1.0));
  EXPECT_EQ(vc.SpindleM, 'D');
  EXPECT_EQ(vc.SpindleS, 24000);
  EXPECT_EQ(vc.GState, (TResumeGState{'D', 24000, 800, false}));
}

TEST_F(WorkStateCapture, ACapturedStateWrittenAndReadBackRestoresTheSameCommandBlock) {
  TTempFolder dir;
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    XOptions.Mode = mode;
    Fake.Lines[6] = {-4000, 2500, 100};
    GStates.States[6] = {'C', 9000, 600, true};
    TWorkState ws;
    PrepareWorkCtl(mode == 2 ? WS_START_MILL : WS_START_TASK, ws, 6);
    const std::string path = dir.File("ws0122a1.kwv");
    ASSERT_EQ(WriteWorkStateFile(path, ws), TWorkStateFileResult::Ok);
    TWorkState back;
    ASSERT_EQ(ReadWorkStateRecord(path, back), TWorkStateFileResult::Ok);
    // The stored checksum sits at byte 4100 and must match one computed afresh from the bytes read
    // back.
    EXPECT_EQ(GetLeU32(back.Raw.data() + 4100), CalcWorkStateCrc(back.Raw.data()));
    SaveStateToVectorCtl(ws);
    const TVectorCtl direct = VecCtl();
    // Clears what the direct restore left in VecCtl, so the comparison cannot pass on old values.
    // The task's zero point and trace origin are then handed over again, because the restore
    // subtracts them.
    gWorkThread.Reset();
    HandOverTask();
    SaveStateToVectorCtl(back);
    EXPECT_EQ(VecCtl(), direct);
    EXPECT_EQ(back.StartFrame, 6);
    EXPECT_EQ(back.Raw, ws.Raw);
  }
}

}  // namespace
