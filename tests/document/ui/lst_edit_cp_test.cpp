/*
 * Checks which step the Up key adds in a number edit: the layer's own step, the box's step or the
 * larger Ctrl step. The same edit is used first without a layer table and then with a current
 * layer whose step differs from the box's, so the printed sum tells which step was taken.
 */
#include "document/ui/lst_edit_cp.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "support/options_guard.h"
#include "support/temp_home.h"

TEST(LstEditCp, StepsByADotOfTheCurrentLayerWhenAsked) {
  TOptionsGuard options;
  TTempHome home;
  XOptions.Mode = MD_ENGRAVE;
  CLstEditCp edit;
  // No layer table: the box's own step.
  edit.SetParams(NUMEDIT_STEP_KEYS | NUMEDIT_LAYER_STEP, 0, 100, 1, 5, "%.2f");
  edit.setText("1");
  QTest::keyClick(&edit, Qt::Key_Up);
  EXPECT_EQ(edit.text(), "2.00");

  ResetLayers();
  const int slot = gLayers->NewLyr(0, LF_RASTER);
  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true));
  // With NUMEDIT_LAYER_STEP the sum is 2 + 0.25 = 2.25, with or without Ctrl. Without it the box's
  // steps apply: 2 + 1 = 3.00, and 2 + 5 = 7.00 with Ctrl.
  gLayers->GetLyr(slot).Material.CpStep = 4000;  // 0.25 mm
  struct TCase {
    unsigned Options;
    Qt::KeyboardModifiers Mods;
    const char* Expected;
  } cases[] = {
      {NUMEDIT_STEP_KEYS | NUMEDIT_LAYER_STEP, Qt::NoModifier, "2.25"},
      {NUMEDIT_STEP_KEYS | NUMEDIT_LAYER_STEP, Qt::ControlModifier, "2.25"},
      {NUMEDIT_STEP_KEYS, Qt::NoModifier, "3.00"},
      {NUMEDIT_STEP_KEYS, Qt::ControlModifier, "7.00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Options);
    edit.SetParams(c.Options, 0, 100, 1, 5, "%.2f");
    edit.setText("2");
    QTest::keyClick(&edit, Qt::Key_Up, c.Mods);
    EXPECT_EQ(edit.text(), c.Expected);
  }
  delete gLayers;
  gLayers = nullptr;
}
