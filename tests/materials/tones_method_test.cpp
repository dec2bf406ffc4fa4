/*
 * Checks what follows when a raster layer changes its method through ApplyToLayer or its halftone
 * preset through SetLayerHalftoneType. A method change also adjusts the step, clearance, level 0
 * amplitude and raster to suit the new method, and may be refused with a warning or put to the
 * user as a question. With a picture mapped, the working image is rebuilt as well, which the fake
 * trace can prevent through StopAnswer. Ui answers are set before the call, because the dialog
 * comes up inside it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/frame/panel_rules.h"
#include "document/layers/repeat_pass.h"
#include "materials/tones/layer_halftone.h"
#include "materials/tones_apply_env.h"
#include "raster/material/material_marks.h"
#include "raster/material/material_step.h"

namespace {

using TonesMethod = TTonesApplyTest;

// Matches a whole logged call, arguments included, so "preview 1" does not stand for a preview
// call with another argument.
bool Logged(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST_F(TonesMethod, LeavingTheCombinedMethodMakesTheElementTheDotStep) {
  SetCombMode(Mat(), 2, 2400, XOptions);
  Mat().ZClrnce = 100;
  // Both the node and the built table are zeroed, so the 1500 checked below can only come from the
  // method change. The node and the table have to agree, as the node is the source of later
  // builds.
  Mat().AC_A.AmpNodes[0].Value = 0;
  (*Mat().AC_A.Table)[0] = 0;
  ApplyToLayer(TC_METHOD, 1, 0, MT_DOT);
  EXPECT_EQ(Mat().MtMode, MT_DOT);
  EXPECT_EQ(Mat().CpStep, 4800) << "0.15 mm x 2 becomes 0.3 mm";
  EXPECT_EQ(Mat().ZClrnce, 350);
  EXPECT_EQ(Mat().AC_A.AmpNodes[0].Value, 1500) << "level 0 amplitude 1.5";
  EXPECT_EQ((*Mat().AC_A.Table)[0], 1500);
  EXPECT_EQ(Mat().Halftone.Preset, HT_PRESET_MODIFIED_RASTER);
  EXPECT_EQ(Tables.MtModified, 1);
  EXPECT_TRUE(Shown(PANEL_TONES, PANEL_ALL_AND_ENABLE));
}

TEST_F(TonesMethod, EnteringTheCombinedMethodTakesAnElementOnTheYUnit) {
  struct TCase {
    int YStep, Step;
  };
  // The element starts from 2400, which is 24 units of 100 or 15 units of 160 and stays. A unit of
  // 333 doesn't divide it, and the result is 8 units, 2664, rather than the nearer 7 units, 2331.
  for (const TCase& c : {TCase{100, 2400}, TCase{160, 2400}, TCase{333, 2664}}) {
    // Each round ends in the combined method, so the entry's dot material is loaded again.
    // Otherwise the next call would ask for the method already in force.
    SelectLayerMaterial(false, 0, true, nullptr);
    XOptions.StepY = c.YStep;
    Mat().IsTurbo = 1;
    Mat().ZClrnce = 100;
    Mat().AmpRaster = 2;
    ApplyToLayer(TC_METHOD, 1, 0, MT_COMBINED);
    EXPECT_EQ(Mat().MtMode, MT_COMBINED) << c.YStep;
    EXPECT_EQ(Mat().CpStep, c.Step) << c.YStep;
    EXPECT_EQ(Mat().CombM, 2);
    EXPECT_EQ(Mat().CombC, 80);
    EXPECT_EQ(Mat().ZClrnce, 350);
    EXPECT_EQ(Mat().IsTurbo, 0) << "no turbo in the combined method";
    EXPECT_EQ(Mat().AmpRaster, 0);
    EXPECT_EQ(Mat().AC_A.AmpNodes[0].Value, 0);
    EXPECT_NE(Tables.MtDiffMask & MTD_MODE, 0u);
  }
}

TEST_F(TonesMethod, RefusedMethodsShowWhyAndKeepTheMethod) {
  struct TCase {
    const char* What;
    bool Laser, Turbo, Layout;
    int Method;
    const char* Text;
  };
  const TCase cases[] = {
      {"combined on a laser", true, false, false, MT_COMBINED, "Mode is not supported now"},
      {"amplitude on a laser", true, false, false, MT_AMPLITUDE, "Mode is not supported now"},
      {"combined in a layout", false, false, true, MT_COMBINED, "Mode is not supported now"},
      {"amplitude with turbo", false, true, false, MT_AMPLITUDE,
       "Mode is not supported for Material \"Turbo\" mode"},
  };
  for (const TCase& c : cases) {
    XOptions.IsLaserEngrave = c.Laser ? 1 : 0;
    gLayers->IsLayout = c.Layout ? 1 : 0;
    Mat().MtMode = MT_DOT;
    Mat().IsTurbo = c.Turbo ? 1 : 0;
    Panels.PanelUpdates.clear();
    // The count before the call shows that exactly one warning came up for this case, as the list
    // of shown messages keeps growing over the loop.
    const size_t before = Ui.Shown().size();
    Ui.Answer(IDOK);
    ApplyToLayer(TC_METHOD, 1, 0, c.Method);
    EXPECT_EQ(Mat().MtMode, MT_DOT) << c.What;
    ASSERT_EQ(Ui.Shown().size(), before + 1) << c.What;
    EXPECT_EQ(Ui.Shown().back().Text, c.Text) << c.What;
    EXPECT_EQ(Ui.Shown().back().Caption, "Warning") << c.What;
    EXPECT_TRUE(Shown(PANEL_TONES, PANEL_ALL_AND_ENABLE))
        << "the method box is put back: " << c.What;
  }
  gLayers->IsLayout = 0;
  EXPECT_EQ(Tables.MtModified, 0);
}

TEST_F(TonesMethod, TheSameMethodOrAnUnknownOneDoesNothing) {
  for (double v : {0.0, 3.0, 7.0, -1.0}) {
    ApplyToLayer(TC_METHOD, 1, 0, v);
    EXPECT_EQ(Mat().MtMode, MT_DOT) << v;
  }
  // With a second argument of 0 the method is found by the text of the chosen item instead of by
  // its number.
  ApplyToLayer(TC_METHOD, 0, 0, 0, Typed("amplitude"));
  EXPECT_EQ(Mat().MtMode, MT_AMPLITUDE) << "the chosen item's text";
  EXPECT_EQ(Tables.MtModified, 1);
}

TEST_F(TonesMethod, APictureIsBuiltForTheNewMethodAndTheTraceAndPreviewFollow) {
  GivePicture();
  View.Zoom = 100;
  View.MaxZoom = 250;
  XOptions.ZoomNormal = 400;
  Calls.clear();
  ApplyToLayer(TC_METHOD, 1, 0, MT_AMPLITUDE);
  EXPECT_EQ(Mat().MtMode, MT_AMPLITUDE);
  // Amplitude engraving needs no converted image, so WorkImg is released here and mapped again
  // when the layer returns to the dot method below.
  EXPECT_FALSE(Layer().WorkImg.IsMapped()) << "the amplitude method works from the picture";
  EXPECT_TRUE(Logged(Calls, "trace 0 -1"));
  EXPECT_TRUE(Logged(Calls, "preview 1"));
  EXPECT_TRUE(Logged(Calls, "contour 4"));
  // ZoomNormal asks for 400, MaxZoom allows 250, so 250 is taken. The zoom of 100 in use before
  // the change is kept in LastZoom.
  EXPECT_EQ(View.Zoom, 250) << "the kept zoom within the view's limits";
  EXPECT_EQ(View.LastZoom, 100);
  EXPECT_EQ(View.ZoomText, "250");

  ApplyToLayer(TC_METHOD, 1, 0, MT_DOT);
  EXPECT_TRUE(Layer().WorkImg.IsMapped()) << "the dots of the dot method";
}

TEST_F(TonesMethod, APictureThatCannotBeBuiltLeavesTheStandardAmplitudeRaster) {
  GivePicture();
  // With this answer the picture can't be rebuilt. The layer does not fall back to its former dot
  // method but ends as amplitude with raster 0, which works without a converted image.
  Trace.StopAnswer = 0;
  ApplyToLayer(TC_METHOD, 1, 0, MT_COMBINED);
  EXPECT_EQ(Mat().MtMode, MT_AMPLITUDE);
  EXPECT_EQ(Mat().AmpRaster, 0);
}

TEST_F(TonesMethod, RepeatPassesChangeWithTheirBaseOnlyWhenTheUserAgrees) {
  const int base = Slot;
  const int pass = gLayers->NewLyr(gLayers->Count, LF_REPEAT);
  ASSERT_GE(pass, 0);
  gLayers->GetLyr(pass).LinkRepeatPass(gLayers->GetLyr(base), &gLayers->GetLyr(base));
  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(pass), true));
  // A refusal has to leave the base and the pass alike on the old method, and consent has to move
  // both, so the two never end up on different methods.
  Ui.Answer(IDNO);
  ApplyToLayer(TC_METHOD, 1, 0, MT_AMPLITUDE);
  EXPECT_EQ(gLayers->GetLyr(pass).Material.MtMode, MT_DOT);
  EXPECT_EQ(gLayers->GetLyr(base).Material.MtMode, MT_DOT);
  Ui.Answer(IDYES);
  ApplyToLayer(TC_METHOD, 1, 0, MT_AMPLITUDE);
  EXPECT_EQ(gLayers->GetLyr(base).Material.MtMode, MT_AMPLITUDE);
  EXPECT_EQ(gLayers->GetLyr(pass).Material.MtMode, MT_AMPLITUDE);
}

using LayerHalftone = TTonesApplyTest;

TEST_F(LayerHalftone, APresetIsTakenAndMarkedAgainstTheEntry) {
  const THtScreen entry = Tables.Set(0).Materials[0].Halftone;
  // The preset is picked to differ from the entry's, whatever that is, so the MTD_RASTER mark is
  // sure to have a reason.
  const int other = entry.Preset == HT_PRESET_DIAGONAL_RASTER ? HT_PRESET_DEFAULT_RASTER
                                                              : HT_PRESET_DIAGONAL_RASTER;
  EXPECT_TRUE(SetLayerHalftoneType(Layer(), other));
  EXPECT_EQ(Mat().Halftone.Preset, other);
  EXPECT_NE(Tables.MtDiffMask & MTD_RASTER, 0u);
  EXPECT_EQ(Tables.MtModified, 1);
  EXPECT_TRUE(Shown(PANEL_LAYERS, 0x300));
  EXPECT_TRUE(Shown(PANEL_TONES, 0x100));
  EXPECT_TRUE(SetLayerHalftoneType(Layer(), entry.Preset));
  EXPECT_EQ(Tables.MtDiffMask & MTD_RASTER, 0u) << "the entry's settings again";
  // -1 keeps the settings.
  EXPECT_TRUE(SetLayerHalftoneType(Layer(), -1));
  EXPECT_EQ(Mat().Halftone, entry);
}

TEST_F(LayerHalftone, APictureThatCannotBeBuiltKeepsTheOldSettings) {
  GivePicture();
  // The full settings are kept for comparison, because a failed build must restore the whole
  // screen and not just its preset. MtModified stays 0 too, unlike a failed method change, which
  // leaves a different method behind.
  const THtScreen before = Mat().Halftone;
  Trace.StopAnswer = 0;
  Tables.MtModified = 0;
  EXPECT_FALSE(SetLayerHalftoneType(Layer(), HT_PRESET_PATTERN_RASTER));
  EXPECT_EQ(Mat().Halftone, before);
  EXPECT_EQ(Tables.MtModified, 0);
  Trace.StopAnswer = 1;
  EXPECT_TRUE(SetLayerHalftoneType(Layer(), HT_PRESET_PATTERN_RASTER));
  EXPECT_EQ(Mat().Halftone.Preset, HT_PRESET_PATTERN_RASTER);
  EXPECT_TRUE(Layer().WorkImg.IsMapped());
}

TEST_F(LayerHalftone, ARepeatPassChangesItsBase) {
  const int base = Slot;
  const int pass = gLayers->NewLyr(gLayers->Count, LF_REPEAT);
  ASSERT_GE(pass, 0);
  gLayers->GetLyr(pass).LinkRepeatPass(gLayers->GetLyr(base), &gLayers->GetLyr(base));
  // The pass is handed over directly and needn't be the current layer. The change still reaches
  // its base, and both end with the same preset.
  EXPECT_TRUE(SetLayerHalftoneType(gLayers->GetLyr(pass), HT_PRESET_PATTERN_MODIFIED));
  EXPECT_EQ(gLayers->GetLyr(base).Material.Halftone.Preset, HT_PRESET_PATTERN_MODIFIED);
  EXPECT_EQ(gLayers->GetLyr(pass).Material.Halftone.Preset, HT_PRESET_PATTERN_MODIFIED);
}

}  // namespace
