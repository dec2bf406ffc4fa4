// Applying a loaded work-state record to the document, and checking it before a continue.

#include "work/resume/apply_work_state.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/vectors/kvx_file.h"
#include "link/work_state/work_state_capture.h"
#include "materials/material_tables.h"
#include "views/selection/selection.h"

#include "work/resume/resume_test_env.h"

namespace {

using ApplyWorkState_ = TResumeTest;

// The document starts without the picture; applying the record has to open it and then put the
// layer's place and the zero point back. The literals must agree with what GreyJob saves.
TEST_F(ApplyWorkState_, AGreyJobOpensItsPictureWithItsLayerWorkedAndZeroAndPlaceAsSaved) {
  Load(GreyJob());
  gWorkThread.Command.IsResume_SaveExit = true;
  int err = -1;
  ASSERT_EQ(ApplyWorkState(err), 1) << LoadStr(err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(Doc.GetPathName(), Picture);
  ASSERT_NE(gLayers->GetLyrAt(-1), nullptr);
  EXPECT_EQ(gLayers->CurSlot, 0);
  const TLayer& layer = gLayers->GetLyr(0);
  EXPECT_EQ(layer.SrcPath, Picture);
  EXPECT_EQ(layer.X, 16000);
  EXPECT_EQ(layer.Y, 32000);
  EXPECT_EQ(gWorkThread.Task.WZero, (std::array<int32_t, 3>{1200, -340, 56}));
}

// Each record differs from the document in one thing; the first failure names it.
TEST_F(ApplyWorkState_, ARecordTheDocumentNoLongerFitsNamesWhatChanged) {
  // Change receives both sides, the record and the answers the document side gives, so a case can
  // make either one drift from the other.
  struct TCase {
    const char* Name;
    int Expected;
    std::function<void(TWorkState&, TResumeAnswers&)> Change;
  };
  const TCase cases[] = {
      {"workpiece width", WS_ERR_WORKPIECE, [](TWorkState&, TResumeAnswers& a) { a.Display.Outline[0] += 16; }},
      {"workpiece shape", WS_ERR_WORKPIECE, [](TWorkState& r, TResumeAnswers&) { r.StShape = 1; }},
      {"zero point offset", WS_ERR_WORKPIECE, [](TWorkState& r, TResumeAnswers&) { r.StWpzOfsY = 5; }},
      {"slot now raster, record vector", WS_ERR_WRONG_LAYER, [](TWorkState& r, TResumeAnswers&) { r.IsVectorLyr = 1; }},
      {"unused slot", WS_ERR_WRONG_LAYER, [](TWorkState& r, TResumeAnswers&) { r.Lyr = 7; }},
      {"slot beyond the table", WS_ERR_WRONG_LAYER, [](TWorkState& r, TResumeAnswers&) { r.Lyr = 30; }},
      {"frame count", WS_ERR_FRAMES_CHANGED, [](TWorkState&, TResumeAnswers& a) { a.Frames = 6; }},
      {"trace not built", WS_ERR_TRACE_CANCELLED, [](TWorkState&, TResumeAnswers& a) { a.TraceBuilds = false; }},
      {"missing picture", WS_ERR_CANT_OPEN,
       [this](TWorkState& r, TResumeAnswers&) {
         // The picture's open shows its own message when the file is missing, so an OK is queued
         // for it here, inside the case that needs it.
         r.OrigImgPath = HomeFile("gone.bmp");
         Ui.Answer(IDOK);
       }},
      {"unknown mode", WS_ERR_CANT_OPEN, [](TWorkState& r, TResumeAnswers&) { r.Mode = 3; }},
      {"prescanned surface without a grid", WS_ERR_NO_SURFACE, [](TWorkState& r, TResumeAnswers&) { r.ZCtlMode = 1; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWorkState r = GreyJob();
    // Kept because a case edits it in place: the outline's += 16 would otherwise stay, and a later
    // case could stop at WS_ERR_WORKPIECE before reaching its own error.
    const TWorkDisplay display = Answers.Display;
    // Both answers are set again before the change, so the 6 frames of one case do not hide the
    // failed trace build of the next.
    Answers.Frames = 5;
    Answers.TraceBuilds = true;
    c.Change(r, Answers);
    Load(r);
    int err = 0;
    EXPECT_EQ(ApplyWorkState(err), 0);
    EXPECT_EQ(err, c.Expected) << LoadStr(err);
    Answers.Display = display;
  }
}

// Saves a layout with one vector and one raster layer, opens it again, and points a raster record
// at the slot where the drawing landed. The record is otherwise sound, so the layer's kind is what
// refuses it.
TEST_F(ApplyWorkState_, ASlotThatIsNowAVectorLayerIsTheWrongLayer) {
  // A layout whose drawing sits where the record's raster layer was.
  TLayer& cut = AddDrawing("cut.kvx");
  // The drawing is written to its own source path, so the layer has a real file behind it when the
  // layout is opened again.
  ASSERT_EQ(SaveVecPath(cut.VecPath.get(), cut.SrcPath), 1);
  cut.Material.SetDefaultMaterial(true, XOptions);
  AddPicture("photo.bmp", 8, 6).Material.SetDefaultMaterial(false, XOptions);
  WriteLayout();
  // Drops the layers built in memory, so that those searched below come from the saved layout.
  ResetLayers();
  ASSERT_NE(Doc.OpenFile(HomeFile("plate.kwl"), 0), 0);
  // Order maps a position to a slot number. The slot is looked up after the open instead of
  // assumed, and -1 left over means no vector layer was found.
  int drawing = -1;
  for (int p = 0; p < gLayers->Count; ++p)
    if (gLayers->GetLyr(gLayers->Order[static_cast<size_t>(p)]).IsVector())
      drawing = gLayers->Order[static_cast<size_t>(p)];
  ASSERT_GE(drawing, 0);
  TWorkState r = GreyJob();
  r.LayoutPath = HomeFile("plate.kwl");
  r.Lyr = drawing;
  Load(r);
  int err = 0;
  EXPECT_EQ(ApplyWorkState(err), 0);
  EXPECT_EQ(err, WS_ERR_WRONG_LAYER);
}

// A raster job on a laser was sent the material's amplitude tables; a record without them
// cannot be resumed, a record with one goes on past the check.
TEST_F(ApplyWorkState_, ALaserRasterJobNeedsItsSavedAmplitudeTables) {
  XOptions.IsLaserEngrave = 1;
  TWorkState r = GreyJob();
  Load(r);
  int err = 0;
  EXPECT_EQ(ApplyWorkState(err), 0);
  EXPECT_EQ(err, WS_ERR_NO_AMP_TABLE);
  EXPECT_TRUE(Doc.GetPathName().empty()) << "refused before the picture opens";

  // One table flag is enough to pass; the other entries of HasAmpTable stay as GreyJob left them.
  r.HasAmpTable[1] = 1;
  Load(r);
  EXPECT_EQ(ApplyWorkState(err), 1) << LoadStr(err);
  // The flag is cleared again together with the laser option, so this success shows that the check
  // depends on the machine and not on a table left in the record.
  XOptions.IsLaserEngrave = 0;
  r.HasAmpTable[1] = 0;
  Load(r);
  EXPECT_EQ(ApplyWorkState(err), 1) << "an impact machine needs none: " << LoadStr(err);
}

// The material the job ran with comes back to its layer and into the table by name, its
// amplitude table with it; a record that holds no material leaves the layer's.
TEST_F(ApplyWorkState_, TheJobsMaterialComesBackToItsLayerAndTheTable) {
  TMaterial job;
  job.SetDefaultMaterial(false, XOptions);
  job.SetName("Slate, fine");
  job.NPasses = 3;
  job.CpStep = 3200;
  // Run before the material goes into the record, so that job.V and job.F compared below are the
  // normalised speeds.
  job.NormSpeed(XOptions);
  (*job.AC_A.Table)[200] = 4321;
  TWorkState r = GreyJob();
  // Packs the material with the same code a saved job uses for its record, so the test covers the
  // trip into the record and back out of it.
  FillWorkStateMaterial(job, r);
  Load(r);
  int err = 0;
  ASSERT_EQ(ApplyWorkState(err), 1) << LoadStr(err);
  TLayer& layer = gLayers->GetLyr(0);
  EXPECT_EQ(layer.Material.NameStr(), "Slate, fine");
  EXPECT_EQ(layer.Material.NPasses, 3);
  EXPECT_EQ(layer.Material.CpStep, 3200);
  // The record holds no trace speed: the material's own stays, never zero.
  EXPECT_EQ(layer.Material.V, job.V);
  EXPECT_EQ(layer.Material.F, job.F);
  // Asserted, since the next line dereferences the table.
  ASSERT_TRUE(layer.Material.AC_A.HasTable());
  EXPECT_EQ((*layer.Material.AC_A.Table)[200], 4321);
  TMaterialTables& tables = MaterialTables();
  const int entry = tables.FindMaterialByName("Slate, fine");
  ASSERT_GE(entry, 0);
  // The layer's index and the table's entry must name the same material; a copy in the layer alone
  // would not be enough.
  EXPECT_EQ(layer.MaterialIndex, entry);

  // A record that holds no material has no copy to give back.
  TMaterial none;
  // GreyJob was not filled by FillWorkStateMaterial here, so the take reports false.
  EXPECT_FALSE(TakeWorkStateMaterial(GreyJob(), none, false));
}

// The work region the job was cut to comes back with its layer and its proportion lock.
TEST_F(ApplyWorkState_, TheWorkRegionComesBackWhenItDiffers) {
  ResetSelection();
  TWorkState r = GreyJob();
  // The first four values are the rectangle, the fifth its layer and the sixth the proportion
  // lock. The locked size set below agrees with it: 6 - 1 = 5 wide and 5 - 2 = 3 high.
  const int32_t sel[6] = {1, 2, 6, 5, 0, 1};
  std::copy(std::begin(sel), std::end(sel), r.WorkSel);
  r.WorkSelLockedWH[0] = 5.0;
  r.WorkSelLockedWH[1] = 3.0;
  Load(r);
  int err = 0;
  ASSERT_EQ(ApplyWorkState(err), 1) << LoadStr(err);
  EXPECT_EQ(gSelection.Rect, (TRect{1, 2, 6, 5}));
  EXPECT_EQ(gSelection.Layer, 0);
  EXPECT_TRUE(gSelection.IsPropLock);
  EXPECT_EQ(gSelection.LockW, 5.0);
  EXPECT_EQ(gSelection.LockH, 3.0);
  ResetSelection();
}

// No Load comes first. Applying then fails with an error number, whereas CheckWorkStateParameters
// without a record returns 0 and leaves err at 0.
TEST_F(ApplyWorkState_, WithoutARecordNothingIsApplied) {
  int err = 0;
  EXPECT_EQ(ApplyWorkState(err), 0);
  EXPECT_NE(err, 0);
  EXPECT_TRUE(Doc.GetPathName().empty());
}

// Applies the grey job first, so the document and the record agree when a test begins and one
// change to the record is the one difference. A fatal failure in SetUp keeps the test body from
// running.
class CheckWorkStateParameters_ : public TResumeTest {
 protected:
  void SetUp() override {
    TResumeTest::SetUp();
    Load(GreyJob());
    int err = 0;
    ASSERT_EQ(ApplyWorkState(err), 1);
  }
};

TEST_F(CheckWorkStateParameters_, ARecordThatFitsPasses) {
  int err = -1;
  EXPECT_EQ(CheckWorkStateParameters(err), 1);
  EXPECT_EQ(err, 0);
}

TEST_F(CheckWorkStateParameters_, EachChangedSettingFailsWithItsText) {
  struct TCase {
    const char* Name;
    int Expected;
    std::function<void(TWorkState&)> Change;
  };
  const TCase cases[] = {
      {"work mode", WS_ERR_WORK_MODE, [](TWorkState& r) { r.Mode = MD_MILL; }},
      {"source", WS_ERR_IMAGE, [](TWorkState& r) { r.OrigImgPath += ".old"; }},
      {"absolute coordinates", WS_ERR_ABS_COORDS, [](TWorkState& r) { r.IsAbsCoords = 1; }},
      {"picture width", WS_ERR_IMAGE_SIZE, [](TWorkState& r) { r.W = 9; }},
      {"picture height", WS_ERR_IMAGE_SIZE, [](TWorkState& r) { r.H = 5; }},
      {"missing mask", WS_ERR_NO_MASK, [this](TWorkState& r) { r.BmpMaskPath = HomeFile("mask.bmp"); }},
      {"vector record without a toolpath", WS_ERR_FILE_NOT_OPENED, [](TWorkState& r) { r.IsVectorLyr = 1; }},
      {"bad slot fails without a text", 0, [](TWorkState& r) { r.Lyr = 31; }},
      {"unused slot fails without a text", 0, [](TWorkState& r) { r.Lyr = 9; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new record is changed and loaded but not applied: the document stays as SetUp left it, so
    // nothing has to be restored between cases.
    TWorkState r = GreyJob();
    c.Change(r);
    Load(r);
    // The bad slot cases expect 0, so the start value must differ from it to show that err was
    // written.
    int err = -1;
    EXPECT_EQ(CheckWorkStateParameters(err), 0);
    EXPECT_EQ(err, c.Expected);
  }
}

TEST_F(CheckWorkStateParameters_, ThePathNamesTheSameFileAnyWayAndFocusCountsOnlyOnALaser) {
  TWorkState r = GreyJob();
  // The record reaches the picture through a link: still the same file.
  const std::string link = HomeFile("grey-link.bmp");
  // The two paths differ as text and meet only on disk, so comparing strings would refuse this
  // record.
  std::filesystem::create_symlink(Picture, link);
  r.OrigImgPath = link;
  // Set for both checks below: the first passes over it on an impact machine, and after the switch
  // to a laser the same record is refused.
  r.IsSetFocusAtWpz = 1;
  Load(r);
  int err = -1;
  EXPECT_EQ(CheckWorkStateParameters(err), 1) << LoadStr(err);
  XOptions.IsLaserEngrave = 1;
  EXPECT_EQ(CheckWorkStateParameters(err), 0);
  EXPECT_EQ(err, WS_ERR_FOCUS_AT_WPZ);
}

TEST_F(CheckWorkStateParameters_, WithoutARecordTheResultIsZero) {
  gWorkExec.WorkStateBuf.reset();
  int err = -1;
  EXPECT_EQ(CheckWorkStateParameters(err), 0);
  EXPECT_EQ(err, 0);
}

}  // namespace
