/*
 * Drives the materials list without a window: opening it, choosing, moving, renaming and deleting
 * rows, then leaving by OK or Cancel. The list, the material tables and the current layer have to
 * agree after a change, so the tests compare them with one another. Open saves what Cancel gives
 * back, and Close clears the open flag. Message boxes, file choices and dialogs are answered from
 * queues or callbacks, which must be set before the call that needs them. The last tests run the
 * surrounding command, which may offer to save the material before the list is shown.
 */
#include "materials/list/mt_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "materials/list/material_list_flow.h"
#include "materials/material_name_flow.h"
#include "materials/material_test_env.h"
#include "raster/material/material_marks.h"

namespace {

// Starts from the five entries a reset builds, with the layer on row 1; the row numbers in the
// tests rest on both.
class MaterialsList : public TMaterialTablesTest {
 protected:
  void SetUp() override {
    TMaterialTablesTest::SetUp();
    ASSERT_TRUE(Tables.ResetMaterials(false, false));
    ASSERT_EQ(Table().Count, 5);
    Tables.SelectMaterial(1, true, false);  // "Dot mode"
  }
  void TearDown() override {
    // The tables outlive a test, and a failed ASSERT can leave before Close, so the open flag is
    // cleared here to keep it from reaching the next test.
    Tables.MtDlgOpen = 0;
    TMaterialTablesTest::TearDown();
  }
  TMaterialSet& Table() { return Tables.Set(-1); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < Table().Count; ++i) names.push_back(Table().Materials[i].NameStr());
    return names;
  }
  std::vector<std::string> Rows(const TMtList& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.RowCount(); ++i) rows.push_back(list.RowText(i));
    return rows;
  }
};

TEST_F(MaterialsList, OpeningSelectsTheLayersRowAndRemembersItsIndex) {
  struct TCase {
    int LayerIndex;
    int Row;
    int Initial;
  };
  // Index 12 is past the five entries: no row is selected and 0 is remembered, as for -1. The
  // index -2, a material of its own, also has no row but is remembered as it is, so that Cancel
  // can return to it.
  const TCase cases[] = {{3, 3, 3}, {12, -1, 0}, {-1, -1, 0}, {-2, -1, -2}};
  for (const TCase& c : cases) {
    Layer().MaterialIndex = c.LayerIndex;
    Tables.MtDiffMask = MTD_STEP;
    TMtList list;
    list.Open();
    EXPECT_EQ(list.Selected(), c.Row) << c.LayerIndex;
    EXPECT_EQ(list.InitialIndex(), c.Initial) << c.LayerIndex;
    EXPECT_EQ(Tables.MtDlgOpen, 1);
    // Open sets the differences aside while the list is shown; Close without OK puts back the mask
    // that was there before.
    EXPECT_EQ(Tables.MtDiffMask, 0u);
    EXPECT_FALSE(list.IsVectorTable());
    list.Close();
    EXPECT_EQ(Tables.MtDlgOpen, 0);
    EXPECT_EQ(Tables.MtDiffMask, MTD_STEP) << c.LayerIndex;
  }
}

TEST_F(MaterialsList, RowsAreTheNamesWithNewMaterialEmptyAndLongNamesWhole) {
  // The name is recognised whatever its case, and its row is shown empty.
  Table().Materials[0].SetName("NEW_material");
  const std::string longName(100, 'g');
  // 103 characters are given and the name keeps the first 100; the row must show those without
  // cutting further.
  Table().Materials[2].SetName(longName + "cut");
  TMtList list;
  list.Open();
  const std::vector<std::string> expected = {"", "Dot mode", longName, Names()[3], Names()[4]};
  EXPECT_EQ(Rows(list), expected);
  list.Close();
}

TEST_F(MaterialsList, ChosenRowsGoOnTheLayerAndCancelGivesItsOwnMaterialBack) {
  Layer().Material.ZClrnce = 777;  // edited before the list opened
  // Brings the mask up to date with the edit, so that the value compared after Cancel is a real
  // difference and not 0.
  Tables.UpdateMtDiffMask(-1, nullptr);
  const uint32_t mask = Tables.MtDiffMask;
  ASSERT_NE(mask, 0u);
  const TMaterial edited = Layer().Material;
  TMtList list;
  list.Open();
  // A chosen row goes onto the layer at once, before OK. Several rows are tried so that Cancel has
  // to return to the state saved by Open and not to the row chosen before the last.
  for (int row : {2, 3, 0}) {
    list.Choose(row);
    EXPECT_EQ(Layer().MaterialIndex, row);
    EXPECT_TRUE(Layer().Material.IsEqual(Table().Materials[row])) << row;
  }
  list.Cancel();
  list.Close();
  EXPECT_EQ(Layer().MaterialIndex, 1);
  EXPECT_TRUE(Layer().Material.IsEqual(edited));
  EXPECT_EQ(Layer().Material.ZClrnce, 777);
  EXPECT_EQ(Tables.MtDiffMask, mask);
}

TEST_F(MaterialsList, CancelKeepsAMaterialOfNoTable) {
  // With -2 the material exists on the layer alone, so Cancel cannot fetch it from a table and
  // must restore the saved copy together with its index.
  Layer().MaterialIndex = -2;
  Layer().Material.SetName("own");
  TMtList list;
  list.Open();
  list.Choose(4);
  EXPECT_EQ(Layer().MaterialIndex, 4);
  list.Cancel();
  list.Close();
  EXPECT_EQ(Layer().MaterialIndex, -2);
  EXPECT_EQ(Layer().Material.NameStr(), "own");
}

TEST_F(MaterialsList, OkKeepsTheEntryAndClearsTheDifferences) {
  Tables.MtDiffMask = MTD_STEP;
  TMtList list;
  list.Open();
  list.Choose(2);
  // Unlike Cancel, OK drops the saved mask: the layer now equals its entry, so Close must leave 0
  // and not bring MTD_STEP back.
  EXPECT_EQ(list.Confirm(), IDOK);
  list.Close();
  EXPECT_EQ(Layer().MaterialIndex, 2);
  EXPECT_EQ(Tables.MtDiffMask, 0u);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(MaterialsList, OkWithoutARowCancels) {
  Layer().MaterialIndex = 12;
  TMtList list;
  list.Open();
  // No row is selected for index 12, so OK has nothing to apply and ends as Cancel. The layer then
  // gets the remembered index 0, not the 12 it came with.
  EXPECT_EQ(list.Confirm(), IDCANCEL);
  list.Close();
  EXPECT_EQ(Layer().MaterialIndex, 0);
}

TEST_F(MaterialsList, RefusedMethodsShowTheirMessageAndTheListStays) {
  struct TCase {
    const char* What;
    int Mode;
    int Turbo;
    bool Layout;
    const char* Message;
  };
  const TCase cases[] = {
      {"combined in a layout", MT_COMBINED, 0, true, "Mode is not supported now"},
      {"amplitude in turbo", MT_AMPLITUDE, 1, false,
       "Mode is not supported for Material \"Turbo\" mode"},
  };
  for (const TCase& c : cases) {
    Table().Materials[2].MtMode = c.Mode;
    Table().Materials[2].IsTurbo = c.Turbo;
    gLayers->IsLayout = c.Layout;
    // The shown messages add up over the cases, so each case counts from here.
    const size_t shown = Ui.Shown().size();
    TMtList list;
    list.Open();
    list.Choose(2);
    Ui.Answer(IDOK);
    // 0 is neither IDOK nor IDCANCEL: the method is refused, and the list stays open for another
    // choice.
    EXPECT_EQ(list.Confirm(), 0) << c.What;
    ASSERT_EQ(Ui.Shown().size(), shown + 1) << c.What;
    EXPECT_EQ(Ui.Shown().back().Text, c.Message);
    EXPECT_EQ(Ui.Shown().back().Caption, "Warning");
    EXPECT_EQ(Layer().MaterialIndex, 2) << c.What;
    // The refused entry is still on the layer; it takes Cancel to bring back row 1.
    list.Cancel();
    list.Close();
    EXPECT_EQ(Layer().MaterialIndex, 1) << c.What;
  }
}

TEST_F(MaterialsList, UpAndDownSwapWholeEntriesAndTheLayerFollows) {
  struct TCase {
    int Row;
    bool Up;
    int NewRow;  // -1: nothing moves
  };
  // The first row cannot go up nor the last one down; row 1 is then moved once each way.
  const TCase cases[] = {{0, true, -1}, {4, false, -1}, {1, true, 0}, {1, false, 2}};
  for (const TCase& c : cases) {
    // The swap of the case before would otherwise change the names and the marked entry this case
    // starts from.
    ASSERT_TRUE(Tables.ResetMaterials(false, false));
    // An unusual value marks the entry, so a move that swapped just the names would be noticed.
    Table().Materials[c.Row].ZClrnce = 4321;
    Layer().MaterialIndex = c.Row;
    const std::vector<std::string> before = Names();
    TMtList list;
    list.Open();
    const bool moved = c.Up ? list.MoveUp() : list.MoveDown();
    EXPECT_EQ(moved, c.NewRow >= 0) << c.Row;
    if (c.NewRow < 0) {
      EXPECT_EQ(Names(), before);
      EXPECT_EQ(list.Selected(), c.Row);
    } else {
      EXPECT_EQ(Names()[c.NewRow], before[c.Row]);
      EXPECT_EQ(Names()[c.Row], before[c.NewRow]);
      EXPECT_EQ(Table().Materials[c.NewRow].ZClrnce, 4321);
      // The curve's table has to travel with its entry; an entry that lost it in the swap would
      // have no curve to show or send.
      EXPECT_TRUE(Table().Materials[c.NewRow].AC_A.HasTable());
      EXPECT_EQ(list.Selected(), c.NewRow);
      EXPECT_EQ(list.RowText(c.NewRow), before[c.Row]);
      // The layer's index and the table's current index both follow the entry; left at the old row
      // they would point to its neighbour.
      EXPECT_EQ(Layer().MaterialIndex, c.NewRow);
      EXPECT_EQ(Table().CurIndex, c.NewRow);
    }
    list.Cancel();
    list.Close();
  }
}

TEST_F(MaterialsList, MovedNewMaterialShowsItsStoredName) {
  Table().Materials[2].SetName("New_Material");
  Layer().MaterialIndex = 2;
  TMtList list;
  list.Open();
  EXPECT_EQ(list.RowText(2), "");
  // The row was empty when the list was filled, but the move writes the entry's stored name into
  // it, so the text appears at row 1.
  ASSERT_TRUE(list.MoveUp());
  EXPECT_EQ(list.RowText(1), "New_Material");
  list.Close();
}

TEST_F(MaterialsList, InALayoutMovedEntriesAreFoundAgainByName) {
  gLayers->IsLayout = 1;
  TMtList list;
  list.Open();  // row 1, "Dot mode"
  // The index has to go from 1 to 2 with the entry in a layout too, which is why the name at the
  // new place is checked as well.
  ASSERT_TRUE(list.MoveDown());
  EXPECT_EQ(Layer().MaterialIndex, 2);
  EXPECT_EQ(Table().Materials[2].NameStr(), "Dot mode");
  list.Close();
}

TEST_F(MaterialsList, DeleteAsksWithNoAsTheDefault) {
  TMtList list;
  list.Open();
  Ui.Answer(IDNO);
  EXPECT_FALSE(list.Delete());
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Delete the material \"Dot mode\"?");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(Ui.Shown()[0].Flags & MB_TYPEMASK, unsigned(MB_YESNO));
  // The second button of a Yes/No box is No, so pressing Enter by habit does not delete.
  EXPECT_EQ(Ui.Shown()[0].Flags & MB_DEFMASK, unsigned(MB_DEFBUTTON2));
  EXPECT_EQ(Table().Count, 5);
  EXPECT_EQ(list.RowCount(), 5);

  Ui.Answer(IDYES);
  EXPECT_TRUE(list.Delete());
  EXPECT_EQ(Table().Count, 4);
  EXPECT_EQ(list.RowCount(), 4);
  EXPECT_EQ(list.RowText(1), Table().Materials[1].NameStr());
  // Whichever entry follows the deleted one, the selected row and the layer's index must name the
  // same one.
  EXPECT_EQ(list.Selected(), Layer().MaterialIndex);
  list.Close();
}

TEST_F(MaterialsList, DeletingTheOnlyEntryLeavesOneEmptyRow) {
  while (Table().Count > 1) Table().Remove(Table().Count - 1);
  Layer().MaterialIndex = 0;
  TMtList list;
  list.Open();
  Ui.Answer(IDYES);
  // The table does not go down to zero entries: a new material takes the place of the deleted one,
  // so the count stays 1 and the layer keeps a valid index 0.
  ASSERT_TRUE(list.Delete());
  ASSERT_EQ(list.RowCount(), 1);
  EXPECT_EQ(list.RowText(0), "");
  ASSERT_EQ(Table().Count, 1);
  EXPECT_TRUE(Table().Materials[0].IsNewMaterial());
  EXPECT_EQ(Layer().MaterialIndex, 0);
  EXPECT_EQ(list.Selected(), 0);
  list.Close();
}

TEST_F(MaterialsList, RowButtonsDoNothingWithoutARow) {
  // -2 opens the list without a selected row. The buttons must then give up before they ask
  // anything, so neither a message box nor the name dialog may appear.
  Layer().MaterialIndex = -2;
  TMtList list;
  list.Open();
  EXPECT_FALSE(list.MoveUp());
  EXPECT_FALSE(list.MoveDown());
  EXPECT_FALSE(list.Delete());
  EXPECT_FALSE(list.Rename());
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Dialogs.NameFlags.empty());
  list.Close();
}

TEST_F(MaterialsList, RenameChangesTheRowAndTheEntry) {
  // Stands in for the name dialog: it hands the typed text to the dialog's own Yes handling, so
  // the entry is renamed by the real code and not by the test.
  Dialogs.NameDlg = [](int flags) {
    std::string text = "slate";
    return MtNameDlgYes(flags, text) ? IDOK : IDCANCEL;
  };
  TMtList list;
  list.Open();
  ASSERT_TRUE(list.Rename());
  EXPECT_EQ(Dialogs.NameFlags, std::vector<int>{7});
  EXPECT_EQ(list.RowText(1), "slate");
  EXPECT_EQ(Table().Materials[1].NameStr(), "slate");
  EXPECT_EQ(list.Selected(), 1);
  list.Close();
}

TEST_F(MaterialsList, ColorIsForTheVectorTable) {
  TMtList list;
  list.Open();
  // The raster table has no colours to choose, so the call ends before the colour dialog is asked.
  EXPECT_FALSE(list.Color());
  EXPECT_TRUE(Dialogs.ColorsAsked.empty());
  list.Close();

  const int vec = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  // The vector layer becomes current first, then its table, then an entry is selected; the list
  // opened afterwards finds row 0 for that layer.
  gLayers->SetCurLyr(gLayers->GetLyrPos(vec), true);
  Tables.SetActiveMaterialSet(true);
  Tables.SelectMaterial(0, true, false);
  TMtList vlist;
  vlist.Open();
  EXPECT_TRUE(vlist.IsVectorTable());
  const uint32_t old = Tables.Set(1).Materials[0].Color;
  // The answers are taken in order by the three calls below. Cancel and the colour already set
  // both report no change; the third answer must reach the entry, the row and the layer.
  Dialogs.ColorAnswers = {std::nullopt, static_cast<int32_t>(old), 0x00FF00};
  EXPECT_FALSE(vlist.Color());  // Cancel
  EXPECT_FALSE(vlist.Color());  // the same colour
  EXPECT_TRUE(vlist.Color());
  EXPECT_EQ(Dialogs.ColorsAsked.front(), static_cast<int32_t>(old));
  EXPECT_EQ(Tables.Set(1).Materials[0].Color, 0x00FF00u);
  EXPECT_EQ(vlist.RowColor(0), 0x00FF00u);
  EXPECT_EQ(gLayers->GetLyr(vec).Material.Color, 0x00FF00u);
  vlist.Close();
}

TEST_F(MaterialsList, SwatchesNeedTheVectorTableAndTheOption) {
  XOptions.IsDxfLyrColor = 1;
  TMtList list;
  // The list is not opened here: the answer follows the active table and the option at the time of
  // the call, so one object gives different answers.
  EXPECT_FALSE(list.ShowsSwatches());
  Tables.SetActiveMaterialSet(true);
  EXPECT_TRUE(list.ShowsSwatches());
  XOptions.IsDxfLyrColor = 0;
  EXPECT_FALSE(list.ShowsSwatches());
}

TEST_F(MaterialsList, ExportThenImportRefillsTheList) {
  const std::string path = Home.File("list.mtf");
  TMtList list;
  list.Open();
  Ui.ChooseFile(path);
  ASSERT_TRUE(list.Export());
  const std::vector<std::string> exported = Names();
  // The tables are emptied between the two calls, so the names found after the import can have
  // come from the file alone.
  Tables.ClearMaterialSets(0, 1);
  Ui.ChooseFile(path);
  ASSERT_TRUE(list.Import());
  EXPECT_EQ(Names(), exported);
  EXPECT_EQ(list.RowCount(), Table().Count);
  for (int i = 0; i < list.RowCount(); ++i)
    EXPECT_EQ(list.RowText(i), Table().Materials[i].NameStr());
  list.Close();
}

TEST_F(MaterialsList, AFailedImportLeavesTheTablesAlone) {
  const std::string good = Home.File("good.mtf");
  // A valid file is written first, so that the two truncated cases differ from it by their length
  // alone.
  ASSERT_TRUE(Tables.WriteMaterials(good, false));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct TCase {
    const char* What;
    std::string Bytes;
  };
  // The cases break off at different depths: after part of the materials was read, inside the
  // header, at content of another kind, and at no content.
  const TCase cases[] = {
      {"truncated in a material", bytes.substr(0, bytes.size() / 2)},
      {"truncated in the header", bytes.substr(0, 20)},
      {"not a material file", std::string(4000, '\x5a')},
      {"empty", ""},
  };
  // Names the file does not hold, so that no entry read before the failure asks to replace one.
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < Tables.Set(t).Count; ++i)
      Tables.Set(t).Materials[i].SetName("kept " + std::to_string(t) + "." + std::to_string(i));
  for (const TCase& c : cases) {
    const std::string path = Home.File("bad.mtf");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.Bytes;
    const std::vector<std::string> before = Names();
    const int vectorCount = Tables.Set(1).Count;
    TMtList list;
    list.Open();
    Ui.ChooseFile(path);
    Ui.Answer(IDOK);
    EXPECT_FALSE(list.Import()) << c.What;
    // No answer left over means that the failure was reported in a message box, which took the
    // queued OK.
    EXPECT_EQ(Ui.PendingAnswers(), 0) << c.What;
    // The half file may hold whole entries before the cut; none of them may stay in either table,
    // so both are checked.
    EXPECT_EQ(Names(), before) << c.What;
    EXPECT_EQ(Tables.Set(1).Count, vectorCount) << c.What;
    EXPECT_EQ(list.RowCount(), Table().Count) << c.What;
    list.Cancel();
    list.Close();
  }
}

TEST_F(MaterialsList, ResetRebuildsTheActiveTableAndRefills) {
  Table().Materials[4].SetName("mine");
  TMtList list;
  list.Open();
  Ui.Answer(IDYES);  // delete all materials first
  ASSERT_TRUE(list.Reset());
  EXPECT_EQ(Table().Count, 5);
  EXPECT_EQ(list.RowCount(), 5);
  // The renamed entry is gone and not kept beside the rebuilt ones; together with the count of 5
  // this shows a full replacement.
  EXPECT_NE(list.RowText(4), "mine");
  EXPECT_EQ(list.Selected(), 0);
  list.Close();
}

// Covers the command around the list: the question about the layer's material, the run of the list
// and what is left on the layer.
class MaterialListFlow : public MaterialsList {};

TEST_F(MaterialListFlow, AnEditedMaterialIsOfferedFirstAndCancelKeepsTheListClosed) {
  struct TCase {
    const char* What;
    int Modified;
    int Index;
    int NameAnswer;
    bool Asked;
    bool ListRuns;
  };
  // The question comes for an edited material or for one of no table (-2). Cancel there stops the
  // command, while No goes on to the list without saving.
  const TCase cases[] = {
      {"unchanged", 0, 1, IDCANCEL, false, true},
      {"edited, Cancel", 1, 1, IDCANCEL, true, false},
      {"own material, Cancel", 0, -2, IDCANCEL, true, false},
      {"own material, No", 0, -2, ID_MT_NAME_NO, true, true},
  };
  for (const TCase& c : cases) {
    Tables.MtModified = c.Modified;
    Layer().MaterialIndex = c.Index;
    Dialogs.NameFlags.clear();
    Dialogs.MtListRuns = 0;
    Dialogs.NameDlg = [&c](int) { return c.NameAnswer; };
    OnMaterialList();
    EXPECT_EQ(Dialogs.NameFlags.size(), c.Asked ? 1u : 0u) << c.What;
    if (c.Asked) {
      EXPECT_EQ(Dialogs.NameFlags[0], MTN_RESTORE) << c.What;
    }
    EXPECT_EQ(Dialogs.MtListRuns, c.ListRuns ? 1 : 0) << c.What;
  }
}

TEST_F(MaterialListFlow, OkAppliesTheChosenEntryAndCancelLeavesTheLayer) {
  // Plays the whole session of the dialog, Open to Close, and returns its end code, which the
  // command sees as the dialog's result.
  Dialogs.MtList = [] {
    TMtList list;
    list.Open();
    list.Choose(2);
    const int end = list.Confirm();
    list.Close();
    return end;
  };
  OnMaterialList();
  EXPECT_EQ(Layer().MaterialIndex, 2);
  EXPECT_TRUE(Layer().Material.IsEqual(Table().Materials[2]));

  // An edit the table entry does not have: if Cancel reloaded entry 2 instead of the saved
  // material, 555 would be lost.
  Layer().Material.ZClrnce = 555;
  Dialogs.MtList = [] {
    TMtList list;
    list.Open();
    list.Choose(4);
    list.Cancel();
    list.Close();
    return IDCANCEL;
  };
  // Should the command ask about the material, No lets it go on to the list.
  Dialogs.NameDlg = [](int) { return ID_MT_NAME_NO; };
  Tables.MtModified = 0;
  OnMaterialList();
  EXPECT_EQ(Layer().MaterialIndex, 2);
  EXPECT_EQ(Layer().Material.ZClrnce, 555);
}

}  // namespace
