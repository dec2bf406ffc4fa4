/*
 * Runs the layer commands against a table of two layers and checks when they must leave it alone,
 * then checks the overlap display switch and the warning that can be turned off. The refusal tests
 * go through one shared command list and look at the table and the scripted dialogs afterwards.
 */
#include "document/layer_cmds/layer_cmds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "common/frame/warn_questions.h"
#include "document/layer_test_env.h"
#include "document/previews/screen_palette.h"
#include "support/fake_main_frame.h"
#include "support/scripted_ui.h"

namespace {

class LayerCmds : public TLayerTableTest {
 protected:
  // The base SetUp comes first because it makes the fresh table that the layers are added to.
  void SetUp() override {
    TLayerTableTest::SetUp();
    AddLayers(2);
    gLayers->IsLayout = 1;
    gLayers->LayoutPath = Home.Path + "/job.kwl";
    XOptions.IsShowWarnDelLyr = 1;
  }
};

struct TCmd {
  const char* Name;
  std::function<void()> Run;
};

// Rename and lock take an argument, so lambdas fix it at -1 to fit the plain call in Run.
const std::vector<TCmd>& Commands() {
  static const std::vector<TCmd> all = {{"add layer", OnAddLyr},
                                        {"add repeat pass", OnAddRepeatPass},
                                        {"duplicate", DuplicateLyr},
                                        {"delete", OnDeleteLyr},
                                        {"rename", [] { RenameLyr(-1); }},
                                        {"lock", [] { ToggleLyrLock(-1); }}};
  return all;
}

}  // namespace

TEST_F(LayerCmds, NothingHappensWithoutAMainFrameOrOutsideEngraving) {
  TScriptedUi ui;
  for (const int mode : {MD_ENGRAVE, MD_SURF, MD_MILL}) {
    XOptions.Mode = mode;
    for (const TCmd& c : Commands()) {
      if (mode == MD_ENGRAVE) {
        c.Run();  // no main frame
      } else {
        // With a main frame present, the mode is the only reason left for the command to do
        // nothing.
        TFakeMainFrame frame;
        c.Run();
      }
      EXPECT_EQ(gLayers->Count, 2) << c.Name << ", mode " << mode;
      // The count would not show a toggled lock, so the mask is checked as well.
      EXPECT_EQ(gLayers->LockedMask, 0u) << c.Name << ", mode " << mode;
    }
  }
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(LayerCmds, ATransformLeavesTheLayersAsTheyAre) {
  TFakeMainFrame frame;
  TScriptedUi ui;
  gLayers->IsTransform = 1;
  // The adding commands check it themselves; the others are refused by the menu's rules.
  for (const TCmd& c : Commands()) {
    // A std::string makes the comparisons below go by text; on the bare const char* they would
    // compare addresses.
    const std::string name = c.Name;
    if (name != "add layer" && name != "add repeat pass" && name != "duplicate") continue;
    c.Run();
    EXPECT_EQ(gLayers->Count, 2) << c.Name;
  }
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(LayerCmds, ShowLayersOverlapSetsThePalettesLastEntry) {
  XOptions.IsShowLyrOverlap = 0;
  // Cleared first, so that the full mask below can only come from the switch.
  gLayers->PreviewChangedMask = 0;
  OnShowLyrsOverlap();
  EXPECT_EQ(XOptions.IsShowLyrOverlap, 1);
  EXPECT_EQ(gScreenPalette[255], OVERLAP_COLOR);
  EXPECT_EQ(gLayers->PreviewChangedMask, ALL_LAYERS_MASK);
  OnShowLyrsOverlap();
  EXPECT_EQ(XOptions.IsShowLyrOverlap, 0);
  EXPECT_EQ(gScreenPalette[255], 0xFFFFFFFFu);
}

TEST_F(LayerCmds, TheSwitchableWarningAsksOnlyWhileItsSwitchIsOn) {
  TScriptedUi ui;
  int on = 1, off = 0;
  ui.Answer(IDYES);
  EXPECT_EQ(AskSwitchableWarning(409, on), IDYES);
  ui.Answer(IDNO);
  EXPECT_EQ(AskSwitchableWarning(409, on), IDNO);
  // No answer is scripted here: a warning that is off returns Yes without a dialog, which is why
  // three calls show only two.
  EXPECT_EQ(AskSwitchableWarning(409, off), IDYES);
  ASSERT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(ui.Shown()[0].Text, "Delete current layer?");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(ui.Shown()[0].Flags & MB_TYPEMASK, unsigned{MB_YESNO});
  // Escape counts as No; "Do not show this message again" switches the warning off at once.
  ui.Answer(IDCANCEL);
  EXPECT_EQ(AskSwitchableWarning(409, on), IDNO);
  ui.TickDoNotShowAgain();
  ui.Answer(IDNO);
  EXPECT_EQ(AskSwitchableWarning(409, on), IDNO);
  EXPECT_EQ(on, 0);
  // The last answer was No, yet the call now returns Yes, because a switched-off warning does not
  // remember the answer given with the tick.
  EXPECT_EQ(AskSwitchableWarning(409, on), IDYES);
  EXPECT_EQ(ui.Shown().size(), 4u);
}
