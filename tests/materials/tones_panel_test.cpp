// What the Materials panel shows and what its buttons and menus do to the current layer's
// material, without a window.

#include <gtest/gtest.h>

#include <string>

#include "common/frame/ui_services.h"
#include "common/units/raster_step_text.h"
#include "link/wire/mx_codes.h"
#include "materials/material_test_env.h"
#include "materials/tones/tones_comb_step.h"
#include "materials/tones/tones_commands.h"
#include "materials/tones/tones_enable.h"
#include "materials/tones/tones_passes.h"
#include "materials/tones/tones_raster.h"
#include "materials/tones/tones_resolution.h"
#include "materials/tones/tones_state.h"
#include "materials/tones/tones_texts.h"
#include "raster/material/material_marks.h"

namespace {

// Puts a default material named Granite on the layer before each test. The tones state is reset on
// both sides, since gTonesState is global and node editing would otherwise carry over into the
// next test.
class TonesPanel : public TMaterialTablesTest {
 protected:
  void SetUp() override {
    TMaterialTablesTest::SetUp();
    ResetTonesState();
    TMaterial& m = Layer().Material;
    m.SetDefaultMaterial(false, XOptions);
    m.SetName("Granite");
    // The layer starts off the table's entries, so a test that checks marks against an entry has
    // to select one first.
    Layer().MaterialIndex = -1;
  }
  void TearDown() override {
    ResetTonesState();
    TMaterialTablesTest::TearDown();
  }
  TMaterial& Mat() { return Layer().Material; }
};

TEST_F(TonesPanel, TitleNamesTheMaterialWithItsMarks) {
  struct TCase {
    const char* Name;
    bool Modified;
    int Index;
    const char* Title;
  };
  // The default name is shown as "new" whatever its case, but only when the whole name matches:
  // New_Materials stays as it is. The star for a modified material comes before the tilde, which
  // index -2 brings.
  const TCase cases[] = {
      {"Granite", false, 0, "Material: Granite"},
      {"New_Material", false, 0, "Material: new"},
      {"nEW_mATERIAL", false, 0, "Material: new"},
      {"New_Materials", false, 0, "Material: New_Materials"},
      {"Granite", true, 0, "Material: Granite*"},
      {"Granite", false, -2, "Material: Granite~"},
      {"new_material", true, -2, "Material: new*~"},
  };
  for (const TCase& c : cases) {
    TMaterial m;
    m.SetName(c.Name);
    EXPECT_EQ(TonesTitleText(m, c.Modified, c.Index), c.Title) << c.Name;
  }
  // A name filling its whole field has no terminator: all of it shows, nothing beyond.
  TMaterial full;
  // The name is longer than the field on purpose: SetName keeps the first MATERIAL_NAME_LEN
  // characters and the title must stop there as well.
  const std::string name(MATERIAL_NAME_LEN, 'g');
  full.SetName(name + "overflow");
  EXPECT_EQ(TonesTitleText(full, false, 0), "Material: " + name);
}

TEST_F(TonesPanel, ResolutionTextFollowsTheStepAndTheUnit) {
  struct TCase {
    int Mode, Step, Mult;
    int Dpi, HiRes;
    const char* Text;
  };
  // A step of 1600 is 0.1 mm, giving 10 / 0.1 = 100 pixels a centimetre or 25.4 / 0.1 = 254 dpi.
  // Combined with multiplier 3 the element is 0.3 mm and gives 33.33, unless IsHiResComb is set,
  // which counts the bare step again.
  const TCase cases[] = {
      {MT_DOT, 1600, 0, 0, 0, "100.00 pix/cm"},
      {MT_DOT, 1600, 0, 1, 0, "254.0 dpi"},
      {MT_COMBINED, 1600, 3, 0, 0, "33.33 pix/cm"},
      {MT_COMBINED, 1600, 3, 0, 1, "100.00 pix/cm"},
      {MT_DOT, 1600, 3, 0, 0, "100.00 pix/cm"},  // the multiplier counts only when combined
      {MT_DOT, 0, 0, 0, 0, "10000.00 pix/cm"},   // the step is taken as at least 0.001 mm
  };
  for (const TCase& c : cases) {
    TMaterial m;
    m.MtMode = c.Mode;
    m.CpStep = c.Step;
    m.CombM = c.Mult;
    XOptions.IsStepDpi = c.Dpi;
    XOptions.IsHiResComb = c.HiRes;
    EXPECT_EQ(ResolutionText(m), c.Text) << c.Mode << " " << c.Step << "x" << c.Mult;
  }
}

TEST_F(TonesPanel, ResolutionMenuSwitchesTheUnitAndCopiesTheNumber) {
  Mat().MtMode = MT_DOT;
  Mat().CpStep = 1600;
  XOptions.IsStepDpi = 0;
  TTonesMenu menu = ResolutionMenu();
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_TRUE(menu[0].Checked);
  EXPECT_FALSE(menu[1].Checked);
  std::string copy;
  // Choosing the unit already in force returns false, which tells the caller that there is nothing
  // to refresh.
  EXPECT_FALSE(OnResolutionChoice(TONES_RES_PIX_CM, copy));  // the unit in force
  EXPECT_TRUE(OnResolutionChoice(TONES_RES_COPY, copy));
  // The copied number has a decimal comma and no unit, unlike the text on the panel, which has a
  // point.
  EXPECT_EQ(copy, "100,00");
  EXPECT_TRUE(OnResolutionChoice(TONES_RES_DPI, copy));
  EXPECT_EQ(XOptions.IsStepDpi, 1);
  // The string still held "100,00" from the copy before. A change of unit must empty it, or the
  // caller would take the old number for something to copy.
  EXPECT_TRUE(copy.empty());
  EXPECT_TRUE(ResolutionMenu()[1].Checked);
  EXPECT_TRUE(OnResolutionChoice(TONES_RES_COPY, copy));
  EXPECT_EQ(copy, "254,0");
}

TEST_F(TonesPanel, PassesButtonAndItsChoices) {
  struct TFace {
    int NPasses, IsUnidir;
    TTonesButtonFace Face;
  };
  // NPasses of 0 shows as x1 and 2 shows as HQ, while 3 and 4 show their number. The one-way flag
  // replaces the text with an icon, so a face has either a text or an icon.
  const TFace faces[] = {{0, 0, {0, "x1"}},  {2, 0, {0, "HQ"}}, {3, 0, {0, "x3"}},
                         {4, 0, {0, "x4"}},  {0, 1, {TONES_ICON_UNIDIR, ""}}};
  for (const TFace& f : faces) {
    TMaterial m;
    m.NPasses = f.NPasses;
    m.IsUnidir = f.IsUnidir;
    EXPECT_EQ(PassesFace(m), f.Face) << f.NPasses << " " << f.IsUnidir;
  }
  Mat().NPasses = 0;
  Mat().IsUnidir = 1;
  const TTonesMenu menu = PassesMenu(Mat());
  // Four pass choices come first, then the separator at 4 and the direction at 5. The direction
  // shares the menu because it excludes several passes: choosing either one resets the other.
  ASSERT_EQ(menu.size(), 6u);
  EXPECT_TRUE(menu[4].Separator);
  EXPECT_EQ(menu[5].Text, "Unidirectional");
  EXPECT_TRUE(menu[5].Checked);
  EXPECT_FALSE(OnPassesChoice(TONES_PASS_UNIDIR));  // already so
  EXPECT_EQ(Tables.MtModified, 0);
  // "Two passes" clears the direction flag.
  EXPECT_TRUE(OnPassesChoice(TONES_PASS_TWO));
  EXPECT_EQ(Mat().NPasses, 2);
  EXPECT_EQ(Mat().IsUnidir, 0);
  EXPECT_EQ(PassesFace(Mat()).Text, "HQ");
  EXPECT_EQ(Tables.MtModified, 1);
  // One direction is a single pass.
  EXPECT_TRUE(OnPassesChoice(TONES_PASS_UNIDIR));
  EXPECT_EQ(Mat().NPasses, 0);
  EXPECT_EQ(Mat().IsUnidir, 1);
}

TEST_F(TonesPanel, PassesMarkTheDifferenceFromTheTableEntry) {
  ASSERT_TRUE(Tables.ResetMaterials(false, false));
  Tables.SelectMaterial(0, true, false);
  Tables.MtDiffMask = 0;
  const int entryPasses = Tables.Set(0).Materials[0].NPasses;
  // The choice is made to differ from the entry's own passes, so that the mark must appear
  // whatever the default table holds.
  const int other = entryPasses == 3 ? TONES_PASS_FOUR : TONES_PASS_THREE;
  ASSERT_TRUE(OnPassesChoice(other));
  EXPECT_EQ(Tables.MtDiffMask & MTD_PASSES, MTD_PASSES);
}

TEST_F(TonesPanel, ElementMenuOffersOnlyElementsInRange) {
  // A Y unit of 100: steps 100, 200, ...; the table holds elements 3120..6480.
  Mat().MtMode = MT_COMBINED;
  Mat().CpStep = 1600;
  Mat().CombM = 3;
  // The current element is found by its text: 1600 x 3 is 4800, or 0.300 mm, and the B suffix
  // belongs to the multiplier 3. The menu checks the item whose text equals this one.
  const std::string current = FormatStepText(1600, 3);
  ASSERT_EQ(current, "0.300B");
  const TTonesMenu menu = AppendCombStepItems(Frame.RasterSteps, current);
  int checked = 0, separators = 0, lastMult = 0;
  for (const TTonesMenuItem& item : menu) {
    if (item.Separator) {
      ++separators;
      continue;
    }
    // An item's id is its index in RasterSteps plus TONES_COMB_STEP_ID0. The index refers to the
    // full table and not to the filtered menu, so left-out elements don't shift the ids of the
    // others.
    const TRasterStep& s = Frame.RasterSteps[static_cast<size_t>(item.Id - TONES_COMB_STEP_ID0)];
    const int element = s.Steps * s.Multiplier;
    // The limits hold for the whole element, step times multiplier, and are wider for x2 than for
    // the larger ones. A step of 1600 gives 3200 at x2, which is offered, while 1100 at x3 gives
    // 3300, which is not.
    if (s.Multiplier == 2) {
      EXPECT_TRUE(element >= 3120 && element <= 6640) << item.Text;
    } else {
      EXPECT_TRUE(element >= 3520 && element <= 6160) << item.Text;
    }
    EXPECT_GE(s.Multiplier, lastMult) << "grouped by magnification";
    lastMult = s.Multiplier;
    EXPECT_EQ(item.Text, FormatStepText(s.Steps, s.Multiplier));
    if (item.Checked) {
      ++checked;
      EXPECT_EQ(item.Text, current);
    }
  }
  EXPECT_EQ(checked, 1);
  // Separators stand between the groups and not after the last, so two of them mean three
  // magnifications.
  EXPECT_EQ(separators, 2);
  // x3 elements outside 3520..6160 exist in the table but are not offered.
  bool dropped = false;
  // Proves that the table really has an x3 element below the limit. Without it the range checks
  // above could pass with no filter at work.
  for (const TRasterStep& s : Frame.RasterSteps)
    if (s.Multiplier == 3 && s.Steps * 3 < 3520) dropped = true;
  EXPECT_TRUE(dropped);
  // An empty table gives an empty menu.
  EXPECT_TRUE(AppendCombStepItems({}, current).empty());
}

TEST_F(TonesPanel, ChoosingAnElementSwitchesTheCombinedMaterial) {
  Mat().MtMode = MT_COMBINED;
  Mat().CpStep = 1600;
  Mat().CombM = 2;
  Mat().CombC = 80;
  Mat().Halftone.Init(5);
  // The element is looked up by its values, since its place in the table, and with it the menu id,
  // depends on how the table was filled.
  int pick = -1;
  for (size_t i = 0; i < Frame.RasterSteps.size(); ++i)
    if (Frame.RasterSteps[i].Multiplier == 3 && Frame.RasterSteps[i].Steps == 1500)
      pick = static_cast<int>(i);
  ASSERT_GE(pick, 0);
  OnCombStepChoice(TONES_COMB_STEP_ID0 + pick);
  EXPECT_EQ(Mat().CombM, 3);
  // The choice sets more than the step: CombC goes from 80 at x2 to 39 at x3, and the halftone
  // preset returns from 5 to 0. All of them must fit the new magnification together.
  EXPECT_EQ(Mat().CombC, 39);
  EXPECT_EQ(Mat().CpStep, 1500);
  EXPECT_EQ(Mat().Halftone.Preset, 0);
  EXPECT_EQ(Tables.MtModified, 1);
  // Ids outside the table and a dot material change nothing.
  Tables.MtModified = 0;
  // The first id past the table and the one just before it test both ends of the range check. The
  // last call has a valid id but a dot material, so it is the method that stops it.
  OnCombStepChoice(TONES_COMB_STEP_ID0 + static_cast<int>(Frame.RasterSteps.size()));
  OnCombStepChoice(TONES_COMB_STEP_ID0 - 1);
  Mat().MtMode = MT_DOT;
  OnCombStepChoice(TONES_COMB_STEP_ID0);
  EXPECT_EQ(Mat().CpStep, 1500);
  EXPECT_EQ(Tables.MtModified, 0);
}

TEST_F(TonesPanel, RasterButtonFacesAndElementSize) {
  struct TCase {
    int Mode, AmpRaster, Preset;
    TTonesButtonFace Face;
  };
  // An amplitude material's face follows AmpRaster and takes no notice of the preset. A dot
  // material shows the preset counted from 1, so 0 is R1 and 5 is R6, while user settings and the
  // combined method show a plain R.
  const TCase cases[] = {
      {MT_AMPLITUDE, 0, 1, {TONES_ICON_AMP_STANDARD, ""}},
      {MT_AMPLITUDE, 1, 1, {TONES_ICON_AMP_INTERLACE, ""}},
      {MT_AMPLITUDE, 2, 1, {0, "A"}},
      {MT_AMPLITUDE, 3, 1, {0, "?"}},
      {MT_DOT, 0, 0, {0, "R1"}},
      {MT_DOT, 0, 5, {0, "R6"}},
      {MT_DOT, 0, HT_PRESET_USER, {0, "R"}},
      {MT_COMBINED, 0, 2, {0, "R"}},
  };
  for (const TCase& c : cases) {
    TMaterial m;
    m.MtMode = c.Mode;
    m.AmpRaster = c.AmpRaster;
    m.Halftone.Preset = c.Preset;
    EXPECT_EQ(RasterFace(m), c.Face) << c.Mode << " " << c.AmpRaster << " " << c.Preset;
  }
  TMaterial m;
  m.MtMode = MT_DOT;
  m.Halftone.IsGreenNoise = 1;
  m.Halftone.MaskSize = 24;
  m.Halftone.Preset = 3;
  // The mask size shows for preset 3 with green noise on. Preset 2 hides it although the noise is
  // still on, and preset 4 hides it once the noise is off.
  EXPECT_EQ(ElementSizeText(m), "M24");
  m.Halftone.Preset = 2;
  EXPECT_EQ(ElementSizeText(m), "");
  m.Halftone.Preset = 4;
  m.Halftone.IsGreenNoise = 0;
  EXPECT_EQ(ElementSizeText(m), "");
}

TEST_F(TonesPanel, RasterMenusListTheMethodsChoices) {
  Mat().MtMode = MT_AMPLITUDE;
  Mat().AmpRaster = 1;
  TTonesMenu menu = RasterMenu(Mat());
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[0].Text, "1. Standard raster");
  EXPECT_EQ(menu[2].Text, "3. Amp-dot mixed mode");
  // Items are numbered from 1 in their text but from 0 in the menu, so AmpRaster 1 checks the
  // second item. For dot materials the preset is the index in the same way.
  EXPECT_TRUE(menu[1].Checked);
  Mat().MtMode = MT_DOT;
  Mat().Halftone.Preset = 4;
  menu = RasterMenu(Mat());
  ASSERT_EQ(menu.size(), 5u);  // neither the combined preset nor user settings
  EXPECT_EQ(menu[0].Text, "1. Default raster");
  EXPECT_EQ(menu[4].Text, "5. Pattern raster modified");
  EXPECT_TRUE(menu[4].Checked);
}

TEST_F(TonesPanel, AmplitudeRasterChoiceWithoutPicture) {
  Mat().MtMode = MT_AMPLITUDE;
  Mat().AmpRaster = 0;
  // The choice is the raster's own number, so 0 is the one in force and must not mark the material
  // as modified.
  OnRasterChoice(0);  // the raster in force
  EXPECT_EQ(Tables.MtModified, 0);
  OnRasterChoice(1);
  EXPECT_EQ(Mat().AmpRaster, 1);
  EXPECT_EQ(Tables.MtModified, 1);
  // The amp-dot raster needs a picture built with it: without one nothing else follows.
  Tables.MtModified = 0;
  OnRasterChoice(2);
  EXPECT_EQ(Tables.MtModified, 0);
}

// Answers the material dialogs from set values. It registers itself on construction and clears the
// registration on destruction, so it must live as long as the calls that may open a dialog.
// Copying is forbidden, because the end of a copy would unregister the original while it is still
// in use.
class TAmpDotDialogs final : public IMaterialDialogs {
 public:
  TAmpDotDialogs() { SetMaterialDialogs(this); }
  ~TAmpDotDialogs() override { SetMaterialDialogs(nullptr); }
  TAmpDotDialogs(const TAmpDotDialogs&) = delete;
  TAmpDotDialogs& operator=(const TAmpDotDialogs&) = delete;
  int RunMtNameDlg(int) override { return 2; }
  int AskMtAdd(const std::string&) override { return 7; }
  // Writes the new values even when it reports Cancel. A caller that passed its options in
  // directly would lose them, so this checks that they are stored only after true.
  bool RunAmpDotOptions(int& brightness, int& limit) override {
    ++Runs;
    SeenBrightness = brightness;
    brightness = 120;
    limit = 30;
    return Ok;
  }
  bool RunRasterElementSize(int& size) override {
    size = 40;
    return Ok;
  }
  bool Ok = true;
  int Runs = 0;
  int SeenBrightness = 0;
};

TEST_F(TonesPanel, CtrlOnTheAmpDotRasterOpensItsOptions) {
  TAmpDotDialogs dialogs;
  Mat().MtMode = MT_AMPLITUDE;
  Mat().AmpRaster = 2;
  XOptions.AmpDotCxC0 = 150;
  XOptions.AmpDotCxLim = 48;
  int menus = 0;
  // Counts how often the menu is opened and answers -1, meaning nothing was chosen, so the raster
  // stays the same through the whole test.
  const TTonesMenuChooser choose = [&menus](const TTonesMenu&) {
    ++menus;
    return -1;
  };
  OnRasterMethod(false, choose);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(dialogs.Runs, 0);
  dialogs.Ok = false;
  OnRasterMethod(true, choose);
  EXPECT_EQ(dialogs.Runs, 1);
  // The dialog must open with the options in force, so the brightness it was given is compared
  // with the 150 set above.
  EXPECT_EQ(dialogs.SeenBrightness, 150);
  EXPECT_EQ(XOptions.AmpDotCxC0, 150);  // Cancel keeps them
  dialogs.Ok = true;
  OnRasterMethod(true, choose);
  EXPECT_EQ(XOptions.AmpDotCxC0, 120);
  EXPECT_EQ(XOptions.AmpDotCxLim, 30);
  EXPECT_EQ(menus, 1);
  // Another raster with Ctrl gets the menu.
  Mat().AmpRaster = 1;
  // The options belong to raster 2 alone. On raster 1 the Ctrl flag has no effect and the menu
  // count goes up instead.
  OnRasterMethod(true, choose);
  EXPECT_EQ(menus, 2);
}

TEST_F(TonesPanel, ElementSizeIsStoredAndMarked) {
  TAmpDotDialogs dialogs;
  Mat().Halftone.MaskSize = 24;
  OnRasterElementSize();
  EXPECT_EQ(Mat().Halftone.MaskSize, 40);
  EXPECT_EQ(Tables.MtModified, 1);
  Tables.MtModified = 0;
  // The dialog answers 40 again, which equals the stored size. Accepting it without a change must
  // not mark the material as modified.
  OnRasterElementSize();  // the same size again
  EXPECT_EQ(Tables.MtModified, 0);
}

TEST_F(TonesPanel, TurboAsksWhileTheWarningIsOn) {
  Mat().MtMode = MT_DOT;
  Mat().IsTurbo = 0;
  Mat().NPasses = 0;
  Mat().ZClrnce = 500;
  XOptions.IsShowWarnTurbo = 1;
  // The refusal is tested first, while the material is still untouched, so a stray change of the
  // passes or the clearance could not hide behind a later one.
  Ui.Answer(IDNO);
  EXPECT_FALSE(OnTurbo());
  EXPECT_EQ(Mat().IsTurbo, 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_NE(Ui.Shown()[0].Text.find("up to 800 Hz"), std::string::npos);
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  Ui.Answer(IDYES);
  EXPECT_TRUE(OnTurbo());
  EXPECT_EQ(Mat().IsTurbo, 1);
  // Turbo brings its own settings: the passes rise from 0 to 2 and the clearance drops from 500 to
  // 350. Switching it off later does not bring the earlier passes back.
  EXPECT_EQ(Mat().NPasses, 2);
  EXPECT_EQ(Mat().ZClrnce, 350);
  EXPECT_EQ(Tables.MtModified, 1);
  // Off again without a question; the passes stay.
  EXPECT_TRUE(OnTurbo());
  EXPECT_EQ(Mat().IsTurbo, 0);
  EXPECT_EQ(Mat().NPasses, 2);
  // Without the warning it switches on unasked.
  XOptions.IsShowWarnTurbo = 0;
  EXPECT_TRUE(OnTurbo());
  // The two messages are the refused and the accepted question. Neither switching off nor
  // switching on without the warning adds another.
  EXPECT_EQ(Ui.Shown().size(), 2u);
  // Other methods and laser heads ignore the click.
  Mat().MtMode = MT_AMPLITUDE;
  EXPECT_FALSE(OnTurbo());
  Mat().MtMode = MT_DOT;
  XOptions.IsLaserEngrave = 1;
  EXPECT_FALSE(OnTurbo());
  // The flag was on before the two ignored clicks, so a click that got through would have switched
  // it off.
  EXPECT_EQ(Mat().IsTurbo, 1);
}

TEST_F(TonesPanel, EditCurveTogglesNodeEditing) {
  OnEditCurve();
  EXPECT_TRUE(gTonesState.NodeEditing);
  OnEditCurve();
  EXPECT_FALSE(gTonesState.NodeEditing);
  // With the Frames panel open the click is ignored and node editing stays off. The flag is put
  // back at the end of the test.
  Frame.FramePanelOpen = true;
  OnEditCurve();
  EXPECT_FALSE(gTonesState.NodeEditing);
  Frame.FramePanelOpen = false;
}

TEST_F(TonesPanel, SaveRunsTheSaveDialogWithRestore) {
  OnSave();
  ASSERT_EQ(Dialogs.NameFlags.size(), 1u);
  EXPECT_EQ(Dialogs.NameFlags[0], MTN_RESTORE | MTN_REFRESH_VIEW | MTN_RESTORE_BUTTON);
}

// Compares the enable rules with a table of states. Inputs start from the idle dot material and
// change what the case is about, while the wanted results either start from the idle ones or name
// what stays enabled. A case built from a fresh TTonesEnable relies on that type's defaults for
// the fields it doesn't set.
TEST(TonesEnable, RulesByState) {
  struct TCase {
    const char* What;
    TTonesEnableInput In;
    TTonesEnable Want;
  };
  TTonesEnableInput idle;
  idle.MtMode = MT_DOT;
  idle.AEditable = true;
  TTonesEnable idleWant;
  idleWant.EditCurve = idleWant.StepEdit = idleWant.StepButton = idleWant.Turbo = true;
  idleWant.List = idleWant.Mode = idleWant.Raster = idleWant.Passes = idleWant.Speed = true;
  idleWant.ToneA = true;

  TTonesEnableInput engraving = idle;
  engraving.Busy = true;
  engraving.RunningMCmd = MCMD_ENGRAVE;
  engraving.LayerHeldByWork = true;
  TTonesEnable engravingWant;
  // During an engraving the speed can still be changed but the passes can't. For a move, below, it
  // is the other way round: the passes stay open and the speed is closed.
  engravingWant.EditCurve = engravingWant.Speed = engravingWant.ToneA = true;

  TTonesEnableInput moving = idle;
  moving.Busy = true;
  moving.RunningMCmd = MCMD_MOVEPOS;
  TTonesEnable movingWant;
  movingWant.EditCurve = movingWant.Passes = movingWant.ToneA = true;

  TTonesEnableInput frames = idle;
  frames.Frames = true;
  TTonesEnable framesWant;
  framesWant.Passes = framesWant.ToneA = true;

  TTonesEnableInput combined = idle;
  combined.MtMode = MT_COMBINED;
  TTonesEnable combinedWant = idleWant;
  combinedWant.Combined = combinedWant.ElementButton = true;
  combinedWant.StepEdit = combinedWant.Turbo = false;

  TTonesEnableInput amplitude = idle;
  amplitude.MtMode = MT_AMPLITUDE;
  TTonesEnable amplitudeWant = idleWant;
  amplitudeWant.Turbo = false;

  TTonesEnableInput transform = idle;
  transform.Transform = true;
  TTonesEnable transformWant;
  transformWant.EditCurve = transformWant.Speed = transformWant.ToneA = true;

  TTonesEnableInput laser = idle;
  laser.Laser = true;
  TTonesEnable laserWant = idleWant;
  laserWant.ToneP = true;

  TTonesEnableInput fixedLevel = laser;
  fixedLevel.AEditable = false;
  // The input builds on the laser case but the result on the idle one, because a level that can't
  // be edited closes both ToneA and the ToneP that a laser would otherwise open.
  TTonesEnable fixedLevelWant = idleWant;
  fixedLevelWant.ToneA = false;

  const TCase cases[] = {
      {"idle", idle, idleWant},
      {"an engraving runs", engraving, engravingWant},
      {"a move runs", moving, movingWant},
      {"the Frames panel", frames, framesWant},
      {"combined", combined, combinedWant},
      {"amplitude", amplitude, amplitudeWant},
      {"transform", transform, transformWant},
      {"laser", laser, laserWant},
      {"a level not editable", fixedLevel, fixedLevelWant},
  };
  // Turns the flags into a list so that one comparison covers them and a failure prints them in
  // this order. A flag added to TTonesEnable must be added here too, or no case will check it.
  auto fields = [](const TTonesEnable& e) {
    return std::vector<bool>{e.EditCurve, e.ElementButton, e.StepEdit, e.StepButton, e.Turbo,
                             e.Combined, e.Resolution, e.List, e.Mode, e.Raster, e.Passes,
                             e.Speed, e.ToneA, e.ToneP};
  };
  for (const TCase& c : cases) EXPECT_EQ(fields(TonesEnableRules(c.In)), fields(c.Want)) << c.What;
}

TEST(TonesTexts, RampLength) {
  // The length comes in thousandths of a millimetre: 12500 is 12.5 mm with one decimal, or 12.5 /
  // 25.4 = 0.49 inches with two.
  EXPECT_EQ(RampLengthText(12500, false), "Accel 12.5mm");
  EXPECT_EQ(RampLengthText(12500, true), "Accel 0.49\"");
  EXPECT_EQ(RampLengthText(0, false), "Accel 0.0mm");
}

}  // namespace
