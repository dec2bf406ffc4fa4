/*
 * Checks the table of 30 layer slots and the list that orders them. A slot is fixed for a layer's
 * whole life, while its display position moves as others are added or deleted; Order maps position
 * to slot. Some state is kept by position (current position, selection, solo) and some by slot
 * (modified, save and locked masks), so the tests mostly check that the right kind shifts and the
 * other stays. They also cover refused arguments, the placeholder that stands in for an empty
 * table, and repeat passes with their base.
 */
#include "document/layers/layer_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "document/layer_test_env.h"
#include "support/scripted_ui.h"

namespace {

using LayerTable = TLayerTableTest;

TEST_F(LayerTable, StartsEmptyWithThirtyNamedSlots) {
  EXPECT_EQ(gLayers->Count, 0);
  EXPECT_FALSE(gLayers->HasLayers());
  EXPECT_EQ(gLayers->GetLyrAt(-1), nullptr);
  EXPECT_EQ(gLayers->GetLyrAt(0), nullptr);
  EXPECT_EQ(gLayers->SoloPos, -1);
  // Working files carry the version tag and the number of the running configuration, followed by
  // nothing but the extension; the slot is written with two digits, so 7 becomes 07.
  const std::string tagged = GetVersionTag() + std::to_string(GetRunningCfgNumber());
  for (int slot = 0; slot < MAX_N_LAYERS; ++slot) EXPECT_EQ(gLayers->GetLyr(slot).Slot, slot);
  const TLayer& l = gLayers->GetLyr(7);
  EXPECT_EQ(l.ImgPath, GetDataPath("imgb07l" + tagged + ".kwv"));
  EXPECT_EQ(l.WorkImgPath, GetDataPath("imgd07l" + tagged + ".kwv"));
  EXPECT_EQ(l.MaskPath, GetDataPath("imgm07l" + tagged + ".kwv"));
  EXPECT_EQ(l.CellMaskPath, GetDataPath("imgmx07l" + tagged + ".kwv"));
  // These three are defaults that do not start at zero, so clearing a layer's memory would not be
  // a proper reset.
  EXPECT_EQ(l.SrcOfsX, -1);
  EXPECT_EQ(l.WorkTime, -1);
  EXPECT_EQ(l.ViewZoom, 100);
  EXPECT_EQ(l.WorkImg.IsOffsetCoded, 1);
}

TEST_F(LayerTable, SlotsStayWhileDisplayPositionsMove) {
  EXPECT_EQ(AddLayers(3), (std::vector<int>{0, 1, 2}));
  // A new layer at the bottom row takes the next free slot and pushes the others up.
  EXPECT_EQ(gLayers->NewLyr(0, LF_VECTOR), 3);
  // Read as position to slot: slot 3 is at position 0 and slot 2 has moved to position 3. The
  // layers themselves did not move in memory.
  EXPECT_EQ(Order(), (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(gLayers->GetLyrPos(3), 0);
  EXPECT_EQ(gLayers->GetLyrPos(2), 3);
  // A free slot has no position.
  EXPECT_EQ(gLayers->GetLyrPos(29), -1);
  EXPECT_EQ(gLayers->GetLyrAt(0)->Slot, 3);
  const TLayer& l = gLayers->GetLyr(3);
  EXPECT_EQ(l.Flags, LF_USED | LF_VECTOR);
  EXPECT_EQ(l.Slot, 3);
  EXPECT_TRUE(gLayers->HasLayers());
}

TEST_F(LayerTable, CurrentLayerAndSelectionFollowInsertedRows) {
  AddLayers(3);
  ASSERT_TRUE(gLayers->SetCurLyr(1, false));
  gLayers->SelectLyrs(0b100, true, false);
  gLayers->NewLyr(0, LF_RASTER);
  // The row inserted at the bottom moves the current position from 1 to 2 and selection bit 2 to
  // bit 3, while the current slot remains 1: the user keeps the same layer.
  EXPECT_EQ(gLayers->CurPos, 2);
  EXPECT_EQ(gLayers->CurSlot, 1);
  EXPECT_EQ(gLayers->SelMask, 0b1000u);
}

TEST_F(LayerTable, NewLayerRefusedForBadKindOrPosition) {
  AddLayers(2);
  const struct {
    int pos;
    // A new layer needs exactly one of the two kinds, raster or vector. With two layers listed,
    // position 2 would append and 3 would leave a gap.
    uint32_t kind;
  } cases[] = {{0, 0},          {0, LF_RASTER | LF_VECTOR}, {0, LF_USED | LF_VISIBLE},
               {-1, LF_RASTER}, {3, LF_RASTER},             {30, LF_VECTOR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pos << " " << c.kind);
    EXPECT_EQ(gLayers->NewLyr(c.pos, c.kind), -1);
    EXPECT_EQ(gLayers->Count, 2);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1}));
    // Slot 2 is the one that would have been taken, so a refused call must not leave it marked as
    // used.
    EXPECT_FALSE(gLayers->GetLyr(2).IsUsed());
  }
}

TEST_F(LayerTable, ThirtyFirstLayerRefusedWithMessage) {
  AddLayers(MAX_N_LAYERS);
  ASSERT_EQ(gLayers->Count, 30);
  EXPECT_EQ(gLayers->NewLyr(0, LF_RASTER), -1);
  EXPECT_EQ(gLayers->Count, 30);
  TScriptedUi ui;
  ui.Answer(IDOK);
  // The message is a call of its own for callers that got -1, and it returns 0 so that they can
  // pass the failure on.
  EXPECT_EQ(ShowMaxLyrsMsg(), 0);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Can't add new layer. Max. layers number is 30");
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
}

TEST_F(LayerTable, DeletingAndAddingKeepsSlotNumbers) {
  AddLayers(5);
  gLayers->ModifiedMask = gLayers->SaveMask = gLayers->LockedMask = 0b11111;
  // Deletion takes a position and returns the slot it freed. The position of slot 3 is looked up
  // after the first deletion, because by then it has dropped from 3 to 2.
  EXPECT_EQ(gLayers->DeleteLyrAt(gLayers->GetLyrPos(1), false), 1);
  EXPECT_EQ(gLayers->DeleteLyrAt(gLayers->GetLyrPos(3), false), 3);
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 4}));
  // These masks go by slot, so deletion clears bits 1 and 3 and shifts nothing.
  EXPECT_EQ(gLayers->ModifiedMask, 0b10101u);
  EXPECT_EQ(gLayers->LockedMask, 0b10101u);
  for (int slot : {0, 2, 4}) EXPECT_EQ(gLayers->GetLyr(slot).Slot, slot);
  // New layers take the lowest free slots, wherever they are listed.
  EXPECT_EQ(gLayers->NewLyr(3, LF_RASTER), 1);
  EXPECT_EQ(gLayers->NewLyr(0, LF_RASTER), 3);
  EXPECT_EQ(Order(), (std::vector<int>{3, 0, 2, 4, 1}));
  // Slots 0 to 4 are all in use again, so the next free one is 5.
  EXPECT_EQ(gLayers->NewLyr(0, LF_RASTER), 5);
}

TEST_F(LayerTable, DeletionKeepsTheCurrentLayerAndShiftsTheSelection) {
  AddLayers(4);
  ASSERT_TRUE(gLayers->SetCurLyr(3, false));
  gLayers->SelectLyrs(0b0101, true, false);
  gLayers->DeleteLyrAt(1, false);
  EXPECT_EQ(gLayers->CurPos, 2);
  EXPECT_EQ(gLayers->CurSlot, 3);
  // Selection goes by position: bit 0 is below the deleted row and stays, bit 2 moves down to bit
  // 1.
  EXPECT_EQ(gLayers->SelMask, 0b011u);
  // Deleting the current top layer makes the one below current.
  gLayers->DeleteLyrAt(-1, false);
  EXPECT_EQ(gLayers->CurPos, 1);
  EXPECT_EQ(gLayers->CurSlot, 2);
  // Of the negative positions just -1 has a meaning, the current layer. -2 and a position past the
  // list return -1 and delete nothing.
  EXPECT_EQ(gLayers->DeleteLyrAt(5, false), -1);
  EXPECT_EQ(gLayers->DeleteLyrAt(-2, false), -1);
  EXPECT_EQ(gLayers->Count, 2);
}

TEST_F(LayerTable, MasksUseBitsZeroToTwentyNine) {
  AddLayers(4);
  gLayers->DeleteLyrAt(1, false);
  gLayers->NewLyr(0, LF_VECTOR);  // slot 1 listed first: order 1, 0, 2, 3
  EXPECT_EQ(gLayers->PosMaskToSlots(ALL_LAYERS_MASK), 0b1111u);
  // Position 0 holds slot 1, so bit 0 becomes bit 1. The next line goes the other way round and
  // also carries bits 30 and 31, which must be ignored.
  EXPECT_EQ(gLayers->PosMaskToSlots(0b0001), 0b0010u);
  EXPECT_EQ(gLayers->PosMaskToSlots(0xc0000000u | 0b0010), 0b0001u);
  EXPECT_EQ(gLayers->SlotMaskToPos(ALL_LAYERS_MASK), 0b1111u);
  EXPECT_EQ(gLayers->SlotMaskToPos(0b0010), 0b0001u);
  // Slot 29 is a valid number but not listed, so it has no position to set.
  EXPECT_EQ(gLayers->SlotMaskToPos(1u << 29 | 1u << 31), 0u);
}

TEST_F(LayerTable, SelectionOutsideTheListIsRefused) {
  AddLayers(3);
  EXPECT_FALSE(gLayers->IsLyrSelected(0));
  // Both bits lie past the three rows. Nothing is selected and no row is repainted although a
  // repaint was asked for.
  gLayers->SelectLyrs(1u << 5 | 1u << 29, true, true);
  EXPECT_EQ(gLayers->SelMask, 0u);
  EXPECT_TRUE(LayersPanel.RepaintedRows.empty());
  gLayers->SelectLyrs(ALL_LAYERS_MASK, true, true);
  EXPECT_EQ(gLayers->SelMask, 0b111u);
  gLayers->SelectLyrs(0b010, false, true);
  EXPECT_EQ(gLayers->SelMask, 0b101u);
  // Selecting all rows asks for one repaint of the whole list, recorded as -1; dropping a single
  // row repaints that row.
  EXPECT_EQ(LayersPanel.RepaintedRows, (std::vector<int>{-1, 1}));
  // 30 and 31 fit a 32-bit shift but are no positions, so the range has to be checked before the
  // mask is.
  for (int pos : {-1, 3, 29, 30, 31}) EXPECT_FALSE(gLayers->IsLyrSelected(pos)) << pos;
  EXPECT_TRUE(gLayers->IsLyrSelected(2));
}

TEST_F(LayerTable, AccessorsRefuseUnusedSlotsAndBadPositions) {
  AddLayers(2);
  for (int pos : {-2, 2, 29, 30, 1000}) EXPECT_EQ(gLayers->GetLyrAt(pos), nullptr) << pos;
  // An order entry that names an unused or impossible slot is never handed out.
  gLayers->Order[1] = 7;
  EXPECT_EQ(gLayers->GetLyrAt(1), nullptr);
  EXPECT_FALSE(gLayers->SetCurLyr(1, true));
  gLayers->Order[1] = 40;
  EXPECT_EQ(gLayers->GetLyrAt(1), nullptr);
  // The entry 40 is skipped, since shifting by it would be undefined. Slot 0 at position 0 is what
  // remains.
  EXPECT_EQ(gLayers->SlotMaskToPos(ALL_LAYERS_MASK), 0b01u);
  // The order is repaired before the next calls, so their refusals are due to the arguments alone.
  gLayers->Order[1] = 1;
  EXPECT_EQ(gLayers->InsertOrder(3, 5), false);
  EXPECT_EQ(gLayers->RemoveOrder(2), false);
  EXPECT_EQ(gLayers->RemoveOrder(-1), false);
}

TEST_F(LayerTable, SetCurLyr) {
  AddLayers(3);
  ASSERT_TRUE(gLayers->SetCurLyr(2, false));
  EXPECT_EQ(gLayers->CurSlot, 2);
  // Counts taken beforehand, to prove that the next call has no side effects and does not merely
  // keep the position.
  const int selections = Materials.Selections;
  const size_t panelUpdates = Panels.PanelUpdates.size();
  // The current position again without force does nothing and reports success.
  EXPECT_TRUE(gLayers->SetCurLyr(2, false));
  EXPECT_EQ(Materials.Selections, selections);
  EXPECT_EQ(Panels.PanelUpdates.size(), panelUpdates);
  // -1 with force works on the current position, which stays current. A raster layer gets its
  // trace restarted without waiting and its preview marked stale; every panel refreshes all of
  // its values and its enabled controls.
  std::vector<std::string> log;
  LogCallsTo(&log);
  Panels.PanelUpdates.clear();
  EXPECT_TRUE(gLayers->SetCurLyr(-1, true));
  // The log is a local vector, so recording must stop before it goes out of scope.
  LogCallsTo(nullptr);
  EXPECT_GT(Materials.Selections, selections);
  EXPECT_EQ(gLayers->CurPos, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"trace 0 -1", "preview 1"}));
  // -1 stands for all panels and the full mask for all of their values.
  EXPECT_EQ(Panels.PanelUpdates, (std::vector<std::pair<int, uint32_t>>{{-1, 0xffffffffu}}));
  EXPECT_FALSE(gLayers->SetCurLyr(3, false));
  EXPECT_FALSE(gLayers->SetCurLyr(-5, false));
  EXPECT_EQ(gLayers->CurPos, 2);
}

TEST_F(LayerTable, OrderAndVisibilityChangesForgetTheSoloedLayer) {
  AddLayers(3);
  gLayers->SoloPos = 1;
  // New layers start without the visible flag, so this is a real change and drops the remembered
  // solo position.
  gLayers->ShowLyr(1, true, false);
  EXPECT_TRUE(gLayers->GetLyr(1).IsVisible());
  EXPECT_EQ(gLayers->SoloPos, -1);
  EXPECT_EQ(LayersPanel.RepaintedRows.back(), 1);
  // The same value again without force changes nothing.
  gLayers->SoloPos = 1;
  gLayers->ShowLyr(1, true, false);
  EXPECT_EQ(gLayers->SoloPos, 1);
  // There is no position 7, so even a forced call changes nothing and the solo position survives.
  gLayers->ShowLyr(7, false, true);
  EXPECT_EQ(gLayers->SoloPos, 1);
  gLayers->NewLyr(3, LF_RASTER);
  EXPECT_EQ(gLayers->SoloPos, -1);
  gLayers->SoloPos = 0;
  gLayers->DeleteLyrAt(0, false);
  EXPECT_EQ(gLayers->SoloPos, -1);
}

TEST_F(LayerTable, DeletingTheOnlyLayerWithKeepMakesThePlaceholder) {
  Materials.Raster.push_back(MakeTestMaterial(MT_DOT, "Table"));
  AddLayers(3);
  // Deleting position 0 twice leaves slot 2 as the only layer. The placeholder's slot 0 can then
  // be told from the slot of the deleted layer.
  gLayers->DeleteLyrAt(0, false);
  gLayers->DeleteLyrAt(0, false);
  ASSERT_EQ(Order(), (std::vector<int>{2}));
  TLayer& last = gLayers->GetLyr(2);
  last.Material = MakeTestMaterial(MT_DOT, "Granite");
  last.MaterialIndex = -2;
  gLayers->SetCurLyr(0, true);

  // The return value is the freed slot 2. The placeholder is made in slot 0 and inherits the
  // material and its index, so the user's choice outlives the last layer.
  EXPECT_EQ(gLayers->DeleteLyrAt(0, true), 2);
  ASSERT_EQ(gLayers->Count, 1);
  const TLayer& p = gLayers->GetLyr(0);
  EXPECT_EQ(p.Flags, LF_USED | LF_PLACEHOLDER | LF_RASTER);
  EXPECT_EQ(p.Name, "Background");
  EXPECT_EQ(p.Material.NameStr(), "Granite");
  EXPECT_EQ(p.MaterialIndex, -2);
  EXPECT_EQ(gLayers->CurSlot, 0);
  // Count is 1, yet the placeholder is no real layer; use HasLayers and not Count to ask whether
  // there is anything to work with.
  EXPECT_FALSE(gLayers->HasLayers());
  EXPECT_EQ(gLayers->SlotMaskToPos(ALL_LAYERS_MASK), 0u);

  // A vector material makes a vector placeholder and switches the active table.
  ResetLayers();
  AddLayers(1, LF_VECTOR);
  gLayers->GetLyr(0).Material = MakeTestMaterial(MT_VECTOR, "Cut");
  gLayers->GetLyr(0).MaterialIndex = 5;
  gLayers->DeleteLyrAt(0, true);
  EXPECT_EQ(gLayers->GetLyr(0).Flags, LF_USED | LF_PLACEHOLDER | LF_VECTOR);
  EXPECT_EQ(gLayers->GetLyr(0).MaterialIndex, 0);  // outside the (empty) table
  EXPECT_TRUE(Materials.ActiveVector);

  // Without keep the table is empty.
  gLayers->DeleteLyrAt(0, false);
  EXPECT_EQ(gLayers->Count, 0);
  EXPECT_FALSE(gLayers->GetLyr(0).IsUsed());
}

TEST_F(LayerTable, PlaceholderWithNoMaterialTakesTheTablesCurrentOne) {
  Materials.Raster = {MakeTestMaterial(MT_DOT, "A"), MakeTestMaterial(MT_DOT, "B")};
  // The second entry is made current, so that material B cannot be confused with a default of 0.
  Materials.RasterCur = 1;
  gLayers->MakePlaceholder(-1, nullptr);
  EXPECT_EQ(gLayers->GetLyr(0).MaterialIndex, 1);
  EXPECT_EQ(gLayers->GetLyr(0).Material.NameStr(), "B");
  // Only an empty table gets a placeholder.
  gLayers->MakePlaceholder(-1, nullptr);
  EXPECT_EQ(gLayers->Count, 1);
  // 9 lies outside the table of two entries, and the new placeholder must still end up with a
  // valid index.
  Materials.RasterCur = 9;
  DeleteAllLyrs(true);
  EXPECT_EQ(gLayers->Count, 1);
  EXPECT_EQ(gLayers->GetLyr(0).MaterialIndex, 1);
  Materials.Raster.clear();
  DeleteAllLyrs(false);
  EXPECT_EQ(gLayers->Count, 0);
  // With no layer at all there is no current material, which the call reports as -1.
  EXPECT_EQ(GetCurLyrMaterial(gLayers->CopiedMaterial), -1);
}

TEST_F(LayerTable, DeleteAllClearsMasksAndDrawKeys) {
  AddLayers(4);
  gLayers->ModifiedMask = gLayers->SaveMask = gLayers->LockedMask = 0xf;
  gLayers->PreviewChangedMask = gLayers->DrawnFrameMask = gLayers->DrawnBackMask = 0xf;
  // Forced, so that slot 2 has gone through a visibility change before everything is deleted; its
  // draw key and the highest keyed slot must be back at their start values below.
  gLayers->ShowLyr(2, true, true);
  DeleteAllLyrs(false);
  EXPECT_EQ(gLayers->Count, 0);
  EXPECT_EQ(gLayers->ModifiedMask | gLayers->SaveMask | gLayers->LockedMask, 0u);
  EXPECT_EQ(gLayers->PreviewChangedMask | gLayers->DrawnFrameMask | gLayers->DrawnBackMask, 0u);
  EXPECT_EQ(gLayers->DrawKeys[2], -1);
  EXPECT_EQ(gLayers->MaxKeyedSlot, 0);
}

TEST_F(LayerTable, RepeatPassesAndTheirBase) {
  AddLayers(1);
  const int a = gLayers->NewLyr(1, LF_REPEAT | LF_RASTER);
  const int b = gLayers->NewLyr(2, LF_REPEAT | LF_RASTER);
  // A base names its own slot as base, and the passes name the same one. -1 means that a layer
  // takes no part in repeating.
  gLayers->GetLyr(0).BaseSlot = 0;
  gLayers->GetLyr(a).BaseSlot = 0;
  gLayers->GetLyr(b).BaseSlot = 0;
  // The second argument is the slot to continue after, so starting with -1 and passing back each
  // result walks through all passes until null.
  EXPECT_EQ(FindRepeatPass(0, -1), &gLayers->GetLyr(a));
  EXPECT_EQ(FindRepeatPass(0, a), &gLayers->GetLyr(b));
  EXPECT_EQ(FindRepeatPass(0, b), nullptr);
  EXPECT_EQ(GetBaseLyr(b), 0);
  EXPECT_EQ(GetBaseLyr(0), 0);
  // Deleting one of two passes leaves the base a base; deleting the last one ends that.
  gLayers->DeleteLyrAt(gLayers->GetLyrPos(a), false);
  EXPECT_EQ(gLayers->GetLyr(0).BaseSlot, 0);
  gLayers->DeleteLyrAt(gLayers->GetLyrPos(b), false);
  EXPECT_EQ(gLayers->GetLyr(0).BaseSlot, -1);
}

TEST_F(LayerTable, ResetWithFreeDeletesTheWorkingFilesOfABaseOnly) {
  AddLayers(1);
  const int pass = gLayers->NewLyr(1, LF_REPEAT | LF_RASTER);
  const TLayer& base = gLayers->GetLyr(0);
  // Copied as a string, because the pass is deleted before the path is used again.
  const std::string passFile = gLayers->GetLyr(pass).ImgPath;
  for (const std::string& path : {base.ImgPath, base.WorkImgPath, passFile}) {
    // Empty files are enough, since the test asks only whether they exist.
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  gLayers->DeleteLyrAt(1, false);
  // Deleting the pass removes neither the base's files, which the pass depends on, nor a file
  // under its own name. Deleting the base does remove its picture and working picture.
  EXPECT_TRUE(std::filesystem::exists(base.ImgPath));
  EXPECT_TRUE(std::filesystem::exists(passFile));
  gLayers->DeleteLyrAt(0, false);
  EXPECT_FALSE(std::filesystem::exists(base.ImgPath));
  EXPECT_FALSE(std::filesystem::exists(base.WorkImgPath));
}

}  // namespace
