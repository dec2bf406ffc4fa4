// "Contrast" and "Cell mode" in the real window: the current repeat pass's contrast flag, and the
// current picture's cell flag, flip; on a layer that is no repeat pass Contrast is not offered.

#include <gtest/gtest.h>

#include <QTest>

#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "trace/thread/trace_stop.h"

namespace {

// Adds nothing to the base fixture: each test builds its own window, and the first two also open a
// picture in it. The switches are run as commands, and the result is checked both in the layer or
// option itself and in the check mark the menu would show.
class LayerSwitchesWindow : public TFrameTest {};

TEST_F(LayerSwitchesWindow, ContrastFlipsTheRepeatPassesFlagAndMarksTheLayout) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  TScriptedUi ui;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  const std::string picture = Home.Path + "/contrast.bmp";
  ASSERT_TRUE(WritePatternPicture(picture, 64, 48));
  f.OpenStartDocument(picture);
  ASSERT_TRUE(gLayers->HasLayers());
  EXPECT_FALSE(f.CommandUi(ID_CONTRAST, f.CommandState()).Enabled) << "no repeat pass";

  // A repeat pass is added in the layout view, as every layer command.
  ASSERT_TRUE(f.SetLayoutView(true));
  f.OnCommand(ID_ADD_REPEAT_PASS);
  // A reference into the layer table, so the later reads of Contrast see the flipped value without
  // fetching the layer again.
  const TLayer& pass = gLayers->GetLyr(gLayers->CurSlot);
  ASSERT_TRUE(pass.IsRepeat());
  ASSERT_TRUE(f.CommandUi(ID_CONTRAST, f.CommandState()).Enabled);
  gLayers->ModifiedMask = 0;
  // The flag is compared with its earlier value, so the test holds whichever way a new pass
  // starts.
  const int before = pass.Contrast;
  f.OnCommand(ID_CONTRAST);
  EXPECT_NE(pass.Contrast, before);
  EXPECT_EQ(f.CommandUi(ID_CONTRAST, f.CommandState()).Check, pass.Contrast ? 1 : 0);
  f.OnCommand(ID_CONTRAST);
  EXPECT_EQ(pass.Contrast, before);
  gLayers->ModifiedMask = 0;
}

TEST_F(LayerSwitchesWindow, CellModeFlipsTheCurrentPicturesCellFlag) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  TScriptedUi ui;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  const std::string picture = Home.Path + "/cells.bmp";
  ASSERT_TRUE(WritePatternPicture(picture, 64, 48));
  f.OpenStartDocument(picture);
  ASSERT_TRUE(gLayers->HasLayers());
  const TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
  ASSERT_TRUE(f.CommandUi(ID_CELL_MODE, f.CommandState()).Enabled);
  const int before = layer.CellMode;
  f.OnCommand(ID_CELL_MODE);
  EXPECT_NE(layer.CellMode, before);
  EXPECT_EQ(f.CommandUi(ID_CELL_MODE, f.CommandState()).Check, layer.CellMode ? 1 : 0);
  f.OnCommand(ID_CELL_MODE);
  EXPECT_EQ(layer.CellMode, before);
  // The scripted UI has been in place since before the picture was opened, so this covers the
  // opening as well as both flips.
  EXPECT_TRUE(ui.Shown().empty());
  StopTraceCalc();
  gLayers->ModifiedMask = 0;
}

TEST_F(LayerSwitchesWindow, WorkOnCylinderAsksBeforeTurningOnAndNotBeforeTurningOff) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  TScriptedUi ui;
  // The rarely used commands are offered.
  XOptions.IsRareOff = 0;
  struct TCase {
    const char* Name;
    int Before;
    // Zero can stand for no question because IDNO and IDYES are both nonzero.
    int Answer;  // 0: no question
    int After;
  };
  const TCase cases[] = {
      {"No keeps it off", 0, IDNO, 0},
      {"Yes turns it on", 0, IDYES, 1},
      {"off without a question", 1, 0, 0},
  };
  for (const TCase& c : cases) {
    // Set directly, so a case does not depend on how the one before it ended.
    XOptions.IsCylMode = c.Before;
    // Shown grows over all the cases, so each compares with the count just before it: 0 to 1, 1 to
    // 2, then 2 to 2.
    const size_t shown = ui.Shown().size();
    if (c.Answer) ui.Answer(c.Answer);
    f.OnCommand(ID_WORK_ON_CYLINDER);
    ASSERT_EQ(ui.Shown().size(), shown + (c.Answer ? 1u : 0u)) << c.Name;
    if (c.Answer) {
      // rfind with position 0 can match only at the start, so this checks how the text begins and
      // leaves the rest open.
      EXPECT_EQ(ui.Shown().back().Text.rfind("Attention! Cylinder surface working mode", 0), 0u)
          << c.Name;
      EXPECT_NE(ui.Shown().back().Flags & MB_DEFBUTTON2, 0u) << c.Name;
    }
    EXPECT_EQ(XOptions.IsCylMode, c.After) << c.Name;
    EXPECT_EQ(f.CommandUi(ID_WORK_ON_CYLINDER, f.CommandState()).Check, c.After) << c.Name;
  }
}

}  // namespace
