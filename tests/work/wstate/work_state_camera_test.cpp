// A saved job keeps how its toolpath was watched: the 3D view's camera goes into the record's
// toolpath block and comes back to the view when the record is taken back, and a milling job's
// feed override comes back to the information bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "document/seams/bar_services.h"
#include "document/seams/null/window/null_mill_view_services.h"
#include "link/work_state/work_state_check.h"
#include "work/wstate/work_state_buf.h"
#include "work/wstate/work_state_build.h"
#include "work/wstate/work_state_test_env.h"

namespace {

// Plays the 3D view for both directions: Has3DView and GetCamera3D answer the save, and
// ResetView3D notes what the restore hands over.
class TCamViews final : public TNullMillViewServices {
 public:
  bool View = true;
  TCamera3D Shown;
  // What the last reset gave the view: none, a null camera (the view's own default) or one.
  int Resets = 0;
  std::optional<TCamera3D> Given;
  bool Has3DView() override { return View; }
  TCamera3D GetCamera3D() override { return Shown; }
  // The camera is copied, so Given stays valid after the caller's pointer is gone. Resets is
  // needed beside it, since no call and a call with null both leave Given empty.
  void ResetView3D(const TCamera3D* camera) override {
    ++Resets;
    Given = camera ? std::optional<TCamera3D>(*camera) : std::nullopt;
  }
};

class TCamBar final : public IBarServices {
 public:
  // -1 means that ShowFeedOverride has not been called; the vector layer's test relies on it
  // staying that way.
  int Percent = -1;
  bool FastFeed = false;
  void ShowWorkTime(int64_t) override {}
  void SetWorkTimeLabel(const std::string&) override {}
  void ShowDonePercent(int) override {}
  void ShowFeedOverride(int percent, bool fastFeed) override {
    Percent = percent;
    FastFeed = fastFeed;
  }
};

// The seven numbers differ from one another, so two fields swapped on the way to the file or back
// would fail the comparison.
const TCamera3D kCamWatched{412.5, 3.25, -7.5, {0.1, 0.2, 0.3, 0.927}};
const TCamera3D kCamOther{90.0, 0.0, 1.0, {0.0, 0.0, 0.0, 1.0}};

void ExpectSameCamera(const TCamera3D& got, const TCamera3D& want) {
  EXPECT_DOUBLE_EQ(got.Distance, want.Distance);
  EXPECT_DOUBLE_EQ(got.A, want.A);
  EXPECT_DOUBLE_EQ(got.B, want.B);
  for (size_t i = 0; i < want.Quat.size(); ++i) EXPECT_DOUBLE_EQ(got.Quat[i], want.Quat[i]) << i;
}

class WorkStateCamera : public TWorkStateTest {
 protected:
  TCamViews Views;
  TCamBar Bar;
  // Members are destroyed in reverse order, so both seams go before the Views and Bar they point
  // at. Declaring them earlier would turn that round.
  TInstalledSeam<IMillViewServices> InstalledViews{gMillViewServices, &Views};
  TInstalledSeam<IBarServices> InstalledBar{gBarServices, &Bar};

  void SetUp() override {
    TWorkStateTest::SetUp();
    // Gives the captured info the figures of the test's toolpath; a later test copies it as the
    // path block of a record that must be accepted.
    Capture.Info.NLinesFile = Toolpath.Lines;
    Capture.Info.NVectors = Toolpath.Cmds;
    Capture.Info.LenMm = Toolpath.LenMm;
  }

  // A vector layer's job in the slot, its layer keeping its own camera.
  void RunVectorLayer() {
    TLayer& l = gLayers->GetLyr(kWsSlot);
    l.Flags = LF_USED | LF_VECTOR;
    // Differs from the camera the tests put into the view, which shows whether a saved camera came
    // from the view or from the layer.
    l.VecView.Camera = kCamOther;
    TWorkThread& w = gWorkThread;
    XOptions.Mode = MD_ENGRAVE;
    w.Command.MCmd = MCMD_VECTOR;
    w.Command.TaskTraceId = TR_VEC;
    w.Command.WorkTraceId = TR_VEC;
    w.WorkStatus.State.W5 = 12;
    TWorkLayer lyr;
    lyr.Slot = kWsSlot;
    lyr.IsVector = true;
    lyr.File = Picture;
    lyr.Material.VecOverride = 80;
    w.WorkLyr = lyr;
  }

  // The record the last save wrote, read back as a resume reads it.
  TWorkState SavedRecord() {
    const TWorkStateRead r = ReadWorkStateFile(GetWorkStateFileName(1));
    EXPECT_TRUE(r.Ws) << r.ErrId;
    // EXPECT does not leave the function, so an unreadable file yields an empty record here
    // instead of a read from an empty optional.
    return r.Ws ? *r.Ws : TWorkState{};
  }
  // The record's bytes as the last save wrote them, without the resume's checks of the layer's
  // source (the test's vector layer has none).
  TWorkState SavedBytes() {
    const TWsFile f(1);
    TWorkStateBytes bytes{};
    EXPECT_GE(f.Bytes.size(), bytes.size());
    // Copies no more than the smaller of the two sizes: a short file leaves the rest of the buffer
    // zero, and the padding of a full one is left out.
    std::copy_n(f.Bytes.begin(), std::min(f.Bytes.size(), bytes.size()), bytes.begin());
    return DecodeWorkState(bytes);
  }
};

TEST_F(WorkStateCamera, AMillingJobComesBackWithItsCameraAndOverrideOnTheBar) {
  Views.Shown = kCamWatched;
  XOptions.MillVOvrPercent = 175;
  XOptions.IsMillOvrFF = 1;
  RunMilling(10);
  BuildWorkState(0);
  const TWsFile f(1);
  EXPECT_DOUBLE_EQ(f.F64(1188 + 60), 412.5) << "the distance where the block keeps it";
  // The four quaternion values start at 84 in the block, eight bytes each, so the last is at 84 +
  // 3 * 8 = 108.
  EXPECT_DOUBLE_EQ(f.F64(1188 + 84 + 24), 0.927) << "the quaternion's last value";

  // The user turned the view and changed the override since.
  Views.Shown = kCamOther;
  // Both override values are moved away from the saved ones, otherwise the checks below would pass
  // without anything being restored.
  XOptions.MillVOvrPercent = 100;
  XOptions.IsMillOvrFF = 0;
  TWorkState ws = SavedRecord();
  ASSERT_EQ(SaveWorkStateBuf(ws, 1), 1);
  ASSERT_EQ(Views.Resets, 1);
  ASSERT_TRUE(Views.Given);
  ExpectSameCamera(*Views.Given, kCamWatched);
  EXPECT_EQ(Bar.Percent, 175);
  EXPECT_TRUE(Bar.FastFeed);
  EXPECT_EQ(XOptions.MillVOvrPercent, 175);
}

TEST_F(WorkStateCamera, TheCameraComesFromTheViewOrAVectorLayersOwn) {
  struct TCase {
    const char* Name;
    bool Vector;
    bool View;
    // Empty when the record is expected to hold no camera, which in the file means zeros in all
    // its camera fields.
    std::optional<TCamera3D> Kept;
  };
  const TCase cases[] = {
      {"milling with a 3D view", false, true, kCamWatched},
      {"milling without a 3D view keeps none", false, false, std::nullopt},
      {"vector layer with a 3D view", true, true, kCamWatched},
      {"vector layer without a 3D view keeps the layer's", true, false, kCamOther},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Views.View = c.View;
    Views.Shown = kCamWatched;
    if (c.Vector)
      RunVectorLayer();
    else
      RunMilling(10);
    // Sends each case's save to file 1 again. Without this the second case would write file 0, and
    // the read below would find the first case's camera.
    gWorkExec.WorkStateSaveCount = 0;
    BuildWorkState(0);
    const TWsFile f(1);
    // The toolpath block starts at a different place for a vector layer than for milling, but the
    // offsets inside it are the same.
    const size_t at = c.Vector ? MILL_PATH_AT_VECTOR : MILL_PATH_AT_MILLING;
    TCamera3D kept{f.F64(at + 60), f.F64(at + 68), f.F64(at + 76), {}};
    for (size_t i = 0; i < kept.Quat.size(); ++i) kept.Quat[i] = f.F64(at + 84 + 8 * i);
    ExpectSameCamera(kept, c.Kept.value_or(TCamera3D{0.0, 0.0, 0.0, {}}));
  }
}

TEST_F(WorkStateCamera, TheViewTakesTheRecordsCameraOnlyWhenTheRecordHoldsOne) {
  struct TCase {
    const char* Name;
    bool View;
    bool Stored;
    int Resets;
    std::optional<TCamera3D> Given;
  };
  const TCase cases[] = {
      {"stored camera", true, true, 1, kCamWatched},
      {"a record without a camera lets the view fit the toolpath", true, false, 1, std::nullopt},
      {"no 3D view", false, true, 0, std::nullopt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Views.View = c.View;
    // Views outlives the cases, so the count and the last camera are cleared to keep one case's
    // reset out of the next.
    Views.Resets = 0;
    Views.Given.reset();
    TWorkState ws;
    ws.Mode = MD_MILL;
    ws.StartFrame = 10;
    ws.Path = Capture.Info;
    ws.Path.SelY0 = -1;
    ws.Path.MillEndFrame = 4000;
    ws.Path.MillVOvrPercent = 150;
    // The camera's fields have other names in the record: Distance goes to SceneDist, A to
    // ThingXOfs and B to ThingYOfs.
    if (c.Stored) {
      ws.Path.SceneDist = kCamWatched.Distance;
      ws.Path.ThingXOfs = kCamWatched.A;
      ws.Path.ThingYOfs = kCamWatched.B;
      for (size_t i = 0; i < 4; ++i) ws.Path.CameraQuat[i] = kCamWatched.Quat[i];
    }
    ASSERT_EQ(SaveWorkStateBuf(ws, 1), 1);
    EXPECT_EQ(Views.Resets, c.Resets);
    EXPECT_EQ(Views.Given.has_value(), c.Given.has_value());
    // The check above does not stop the test, so both sides are tested before they are
    // dereferenced.
    if (Views.Given && c.Given) ExpectSameCamera(*Views.Given, *c.Given);
  }
}

TEST_F(WorkStateCamera, AVectorLayersRecordLeavesTheMillingOverrideAndTheBarAlone) {
  RunVectorLayer();
  XOptions.MillVOvrPercent = 100;
  BuildWorkState(0);
  // The record was saved with 80; changing the layer to 100 makes the restore visible. The options
  // hold 100 as well, so an 80 written there by mistake would also show.
  gLayers->GetLyr(kWsSlot).Material.VecOverride = 100;
  TWorkState ws = SavedBytes();
  ASSERT_EQ(SaveWorkStateBuf(ws, 0), 1);
  EXPECT_EQ(gLayers->GetLyr(kWsSlot).Material.VecOverride, 80);
  EXPECT_EQ(XOptions.MillVOvrPercent, 100);
  EXPECT_EQ(Bar.Percent, -1);
}

}  // namespace
