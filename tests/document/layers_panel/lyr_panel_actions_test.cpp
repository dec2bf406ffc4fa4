/*
 * Checks what clicks and drags on the rows of the layers panel do to the layer table. Rows are
 * addressed by position, while selection and work in progress follow slots, because a move changes
 * positions but not slots. A dropped parameter is not written to the target layer here:
 * DropLyrParam makes the target current and hands the value to the materials panel, which a
 * recorder stands in for. Layers held by running work refuse some of the changes.
 */
#include "document/layers_panel/lyr_panel_actions.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/options/options_record.h"
#include "common/units/units.h"
#include "document/layer_test_env.h"
#include "document/layers_panel/lyr_param_drop.h"
#include "link/worker/work_thread.h"
#include "support/installed_seam.h"
#include "support/scripted_ui.h"

namespace {

class TRecordedDrops final : public IMaterialsPanelServices {
 public:
  void TakeLyrParam(const TLyrParamDrop& drop) override { Drops.push_back(drop); }
  void ShowMaterialsPanel(bool) override {}
  std::vector<TLyrParamDrop> Drops;

 private:
  // Declared after Drops, so it is built last and destroyed first, and Drops exists for as long as
  // the recorder is installed.
  TInstalledSeam<IMaterialsPanelServices> Installed{gMaterialsPanelServices, this};
};

class LyrPanelActions : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    XOptions.Mode = MD_ENGRAVE;
    // The scale is global, so it is kept here and put back in TearDown. At 1000, a curve entry of
    // 2000 reads as 2.0.
    KeptScale = gAmpScale;
    gAmpScale.Scale = 1000;
  }
  void TearDown() override {
    // The worker is global too; left running, it would make a layer of the next test busy.
    gWorkThread.Flags.WorkRunning = false;
    gWorkThread.WorkLyr.reset();
    gAmpScale = KeptScale;
    TLayerTableTest::TearDown();
  }
  // Holds the layer of the slot as running work does.
  static void HoldByWork(int slot) {
    gWorkThread.Flags.WorkRunning = true;
    gWorkThread.WorkLyr = TWorkLayer{};
    gWorkThread.WorkLyr->Slot = slot;
  }
  static TMaterial& Mat(int slot) { return gLayers->GetLyr(slot).Material; }
  TAmpScale KeptScale;
};

}  // namespace

TEST_F(LyrPanelActions, ARowDropsOnBoundaries) {
  // T counts boundaries, 0 to 4 for four rows, not rows. The layer lands on T when it moves down
  // and on T - 1 when it moves up, because its own removal shifts the rest: from 0 to boundary 2
  // it ends at position 1.
  struct TCase {
    int S, T;
    std::vector<int> Want;  // slots by position afterwards
  } cases[] = {
      {1, 1, {0, 1, 2, 3}},  // on itself
      {1, 2, {0, 1, 2, 3}},  // just above itself
      {0, 4, {1, 2, 3, 0}},  // the top boundary: the highest position
      {3, 0, {3, 0, 1, 2}},
      {0, 2, {1, 0, 2, 3}},
      {2, 5, {0, 1, 2, 3}},  // beyond the boundaries
  };
  for (const TCase& c : cases) {
    // A fresh table makes slot and position equal, so S can serve as both.
    ResetLayers();
    AddLayers(4);
    gLayers->SetCurLyr(c.S, true);
    gLayers->SelectLyrs(1u << c.S, true, false);
    const uint32_t slotSel = gLayers->PosMaskToSlots(gLayers->SelMask);
    const int movedSlot = gLayers->CurSlot;
    // Any value but 0 will do, so that the clearing by a move can be seen.
    gUndo.OpId = 5;
    const bool moved = MoveLyrRow(c.S, c.T, slotSel);
    EXPECT_EQ(Order(), c.Want) << c.S << " -> " << c.T;
    EXPECT_EQ(moved, c.Want != (std::vector<int>{0, 1, 2, 3}));
    // The current layer and the selection stay with the moved layer.
    EXPECT_EQ(gLayers->CurSlot, movedSlot);
    EXPECT_EQ(gLayers->CurPos, gLayers->GetLyrPos(movedSlot));
    EXPECT_EQ(gLayers->SelMask, 1u << gLayers->CurPos);
    EXPECT_EQ(gUndo.OpId == 0, moved) << "the undo record is cleared by a move only";
  }
}

TEST_F(LyrPanelActions, ShiftAndCtrlClicksSelect) {
  AddLayers(5);
  gLayers->SetCurLyr(1, true);
  EXPECT_TRUE(ShiftClickLyr(3));
  // The range runs from the current row 1 to the clicked row 3, both included, which gives bits 1,
  // 2 and 3.
  EXPECT_EQ(gLayers->SelMask, 0b1110u);
  EXPECT_TRUE(ShiftClickLyr(1));  // on the current row: cleared
  EXPECT_EQ(gLayers->SelMask, 0u);
  EXPECT_FALSE(CtrlClickLyr(1));  // Ctrl on the current row changes nothing
  EXPECT_EQ(gLayers->SelMask, 0u);
  EXPECT_TRUE(CtrlClickLyr(4));
  EXPECT_TRUE(CtrlClickLyr(0));
  // The current row 1 is not drawn in: Ctrl toggles just the clicked rows, and a second click on 4
  // removes it again.
  EXPECT_EQ(gLayers->SelMask, 0b10001u);
  EXPECT_TRUE(CtrlClickLyr(4));
  EXPECT_EQ(gLayers->SelMask, 0b1u);
}

TEST_F(LyrPanelActions, AThumbnailClickStepsTheMask) {
  // The steps go from off to on, to on and inverted, and back to off, which also clears the
  // inversion.
  struct TState {
    int On, Inverted;
  } want[] = {{1, 0}, {1, 1}, {0, 0}, {1, 0}};
  int32_t on = 0, inverted = 0;
  for (const TState& w : want) {
    StepMaskState(on, inverted);
    EXPECT_EQ(on, w.On);
    EXPECT_EQ(inverted, w.Inverted);
  }
  // A layer without a mask picture has nothing to step.
  AddLayers(1);
  EXPECT_FALSE(StepLyrMask(0));
  EXPECT_EQ(gLayers->GetLyr(0).MaskState.IsMaskOn, 0);
}

TEST_F(LyrPanelActions, CellModeAndContrastSpareTheBusyLayer) {
  const int base = AddLayers(1)[0];
  const int pass = AddLayers(1, LF_RASTER | LF_REPEAT)[0];
  const int cell = gLayers->GetLyr(base).CellMode;
  EXPECT_TRUE(ToggleLyrCellMode(base));
  EXPECT_NE(gLayers->GetLyr(base).CellMode, cell);
  EXPECT_FALSE(ToggleLyrContrast(base));  // not a repeat pass
  EXPECT_TRUE(ToggleLyrContrast(pass));
  EXPECT_EQ(gLayers->GetLyr(pass).Contrast, 1);
  // From here on both toggles must refuse the pass and leave its contrast at 1.
  HoldByWork(pass);
  EXPECT_FALSE(ToggleLyrContrast(pass));
  EXPECT_FALSE(ToggleLyrCellMode(pass));
  EXPECT_EQ(gLayers->GetLyr(pass).Contrast, 1);
}

TEST_F(LyrPanelActions, BusyMachinesTakeOnlySomeItems) {
  struct TCase {
    bool Laser, Vector, Busy;
    std::vector<int> Allowed;
  } cases[] = {
      {false, false, true, {2, 4, 6}},
      {false, false, false, {2, 4, 6, 7}},
      {true, false, true, {2, 4, 6, 8, 10}},
      {false, true, true, {0, 1, 2}},
      {true, true, false, {0, 1}},
  };
  for (const TCase& c : cases) {
    std::vector<int> allowed;
    // Item numbers 0 to 11 are tried one by one. Item 7 passes for a raster layer only when Busy
    // is not set.
    for (int k = 0; k < 12; ++k) {
      if (IsParamDropAllowed(k, c.Busy, c.Vector, c.Laser)) allowed.push_back(k);
    }
    EXPECT_EQ(allowed, c.Allowed) << c.Laser << c.Vector << c.Busy;
  }
}

TEST_F(LyrPanelActions, AParameterDropHandsTheValueToTheTargetsPanel) {
  TRecordedDrops panel;
  const std::vector<int> raster = AddLayers(3);
  for (int slot : raster) Mat(slot).MtMode = MT_DOT;
  Mat(raster[0]).F = 3000;
  Mat(raster[2]).F = 2000;
  gLayers->SetCurLyr(0, true);
  // The arguments are the source position, the item number and the target position.
  EXPECT_EQ(DropLyrParam(0, 2, 2, false), PDROP_HANDED);
  EXPECT_EQ(gLayers->CurPos, 2);
  ASSERT_EQ(panel.Drops.size(), 1u);
  EXPECT_EQ(panel.Drops[0].Slot, raster[2]);
  EXPECT_EQ(panel.Drops[0].ControlId, MTC_FREQ);
  // The panel gets a tenth of the stored F, so 3000 arrives as 300.
  EXPECT_EQ(panel.Drops[0].Value, 300);
  // The same value again hands nothing; a drop above the rows lands on the top row.
  Mat(raster[2]).F = 3000;
  EXPECT_EQ(DropLyrParam(0, 2, 7, false), PDROP_NONE);
  EXPECT_EQ(panel.Drops.size(), 1u);
}

TEST_F(LyrPanelActions, RasterAndVectorParametersDoNotMix) {
  TRecordedDrops panel;
  TScriptedUi ui;
  const int raster = AddLayers(1)[0];
  const int vector = AddLayers(1, LF_VECTOR)[0];
  Mat(raster).MtMode = MT_DOT;
  Mat(vector).MtMode = MT_VECTOR;
  gLayers->SetCurLyr(0, true);
  // The answer is queued before the drop, because the message box opens within the call.
  ui.Answer(IDOK);
  EXPECT_EQ(DropLyrParam(0, 2, 1, false), PDROP_MISMATCH);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Parameters for raster and vector layers are incomportable");
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  EXPECT_TRUE(panel.Drops.empty());
  // A refused mix leaves the current row where it was, unlike a drop that is handed over.
  EXPECT_EQ(gLayers->CurPos, 0);
  (void)vector;
}

TEST_F(LyrPanelActions, WhileWorkRunsOnlyTheListedItemsDropOnTheBusyLayer) {
  TRecordedDrops panel;
  const std::vector<int> slots = AddLayers(2);
  for (int slot : slots) {
    Mat(slot).MtMode = MT_DOT;
    // Both layers need a table, since the drop of item 4 works on the curves of source and target.
    Mat(slot).AC_A.MakeTable();
  }
  Mat(slots[0]).F = 3000;
  Mat(slots[0]).NPasses = 2;
  Mat(slots[0]).CpStep = 4800;
  (*Mat(slots[0]).AC_A.Table)[1] = 2000;
  HoldByWork(slots[1]);
  EXPECT_EQ(DropLyrParam(0, 1, 1, false), PDROP_REFUSED);  // the step
  EXPECT_EQ(DropLyrParam(0, 7, 1, false), PDROP_REFUSED);  // the passes onto the busy layer
  EXPECT_EQ(DropLyrParam(0, 2, 1, false), PDROP_HANDED);
  EXPECT_EQ(DropLyrParam(0, 4, 1, false), PDROP_HANDED);
  ASSERT_EQ(panel.Drops.size(), 2u);
  EXPECT_EQ(panel.Drops[1].Kind, LPK_CURVE);
  // Entry 1 is the one changed above, and its 2000 divided by the scale of 1000 gives the value
  // 2.0.
  EXPECT_EQ(panel.Drops[1].CurveLevel, 1);
  EXPECT_EQ(panel.Drops[1].Value, 2.0);
}
