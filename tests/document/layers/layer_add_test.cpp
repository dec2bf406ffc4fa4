/*
 * Checks how a file becomes a layer and how a document becomes a layout. AddLyrFromFile asks for
 * the file through the fake document services or takes the path and source layer from its caller,
 * then places and loads the new layer and makes it current; on failure the table has to be as
 * before. MakeLayout saves under a new name, with the same demand on failure or cancel. The fakes
 * supply dialog answers and record calls, so a test prepares Files and queues message box answers
 * before it acts.
 */
#include "document/layers/layer_add.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "common/options/options_record.h"
#include "document/fake_document_services.h"
#include "document/layer_test_env.h"
#include "support/file_contents.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"

namespace {

constexpr int64_t MILLION = 1000000;

// The low end decides first: if it is under -2500000, the drawing starts there, however far the
// high end then reaches. Otherwise a high end over 2500000 moves the drawing down by the excess,
// as 2600000 does by 100000, giving 2300000. The limits themselves are still inside. The span from
// INT32_MIN to INT32_MAX does not fit 32 bits, so the sums need int64_t.
TEST(AddLayerPlacement, DrawingsKeepInsideTheWorkingLimits) {
  struct Case {
    int64_t low, high, result;
    bool moved;
  } cases[] = {
      {2400000, 2600000, 2300000, true},
      {0, 100, 0, false},
      {-2500000, 2500000, -2500000, false},
      {-2600000, -2400000, -2500000, true},
      {-3 * MILLION, 3 * MILLION, -2500000, true},
      {2 * MILLION, 2500001, 1999999, true},
      {0, INT32_MAX, 2500000 - int64_t{INT32_MAX}, true},
      {INT32_MIN, INT32_MAX, -2500000, true},
  };
  for (const Case& c : cases) {
    bool moved = false;
    EXPECT_EQ(KeepInWorkLimits(c.low, c.high, moved), c.result) << c.low;
    EXPECT_EQ(moved, c.moved) << c.low;
  }
}

class AddLayer : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    FilePath = Home.Path + "/drawing.dxf";
    // AddLyrFromFile opens the chosen file itself, so a real file has to lie at the path the
    // dialog returns.
    WriteBytes(FilePath, {'0', '\n'});
    Files.Choice.Path = FilePath;
    Files.Choice.Kind = LYR_FILE_VECTOR;
  }
  int Add(uint32_t flags, TLayer* source = nullptr, const std::string& mask = {}) {
    return gLayers->AddLyrFromFile(flags, File, Path, mask, source);
  }

  TFakeDocumentServices Files;
  TScriptedUi Ui;
  std::string FilePath;
  std::unique_ptr<TImgFile> File;
  std::string Path;
};

TEST_F(AddLayer, ADrawingOutsideTheLimitsIsMovedBackWithAWarning) {
  XOptions.IsDxfOrigXY0 = 1;
  AddLayers(2);
  Files.Choice.DrawingRect = {2400000, -100, 2600000, 100};
  Ui.Answer(IDOK);
  const int slot = Add(ADD_LYR_ASK);
  ASSERT_GE(slot, 0);
  const TLayer& l = gLayers->GetLyr(slot);
  EXPECT_TRUE(l.IsVector());
  // DrawingRect is in micrometres and layer positions are in 1/16 of that. The right edge is
  // 100000 past the limit, so X starts at 2300000; Y is inside and stays at -100.
  EXPECT_EQ(l.X, 2300000 * 16);
  EXPECT_EQ(l.Y, -100 * 16);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Layer position has changed because it is out of working area limits.");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  ASSERT_EQ(Files.Loads.size(), 1u);
  EXPECT_EQ(Files.Loads[0].Flags, LOAD_ADD_LYR | LOAD_VECTOR);
  EXPECT_EQ(Files.Loads[0].Slot, slot);
  EXPECT_EQ(Files.Loads[0].Path, FilePath);
  EXPECT_TRUE(Files.Loads[0].HadFile);
  EXPECT_FALSE(File);  // opened here, closed again
  EXPECT_EQ(Path, FilePath);
}

// This span would be moved with the option on; with it off the rectangle is passed over, the layer
// starts at 0 and no warning appears.
TEST_F(AddLayer, TheDrawingRectangleCountsOnlyWithTheKeepOriginOption) {
  XOptions.IsDxfOrigXY0 = 0;
  Files.Choice.DrawingRect = {2400000, 0, 2600000, 100};
  const int slot = Add(ADD_LYR_ASK);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gLayers->GetLyr(slot).X, 0);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(AddLayer, AnEnormousDrawingStaysWithinTheCoordinateRange) {
  XOptions.IsDxfOrigXY0 = 1;
  Files.Choice.DrawingRect = {0, 0, INT32_MAX, INT32_MAX};
  Ui.Answer(IDOK);
  const int slot = Add(ADD_LYR_ASK);
  ASSERT_GE(slot, 0);
  // Moving the far edge to the limit gives 2500000 - 2147483647 = -2144983647 micrometres. Times
  // 16 that is far below the range of int32_t, so the position stops at INT32_MIN instead of
  // wrapping.
  EXPECT_EQ(gLayers->GetLyr(slot).X, INT32_MIN);
  EXPECT_EQ(gLayers->GetLyr(slot).Y, INT32_MIN);
}

TEST_F(AddLayer, AConvertedGcodeFileIsPlacedByItsOriginAtTheWorkpieceZero) {
  Files.Choice.Kind = LYR_FILE_VECTOR | LYR_FILE_CONVERTED;
  Files.Choice.OrgOfsX = 1600;
  Files.Choice.OrgOfsY = -3200;
  Panels.ZeroX = 16000;
  Panels.ZeroY = 32000;
  const int slot = Add(ADD_LYR_ASK);
  ASSERT_GE(slot, 0);
  // The origin offset is taken off the workpiece zero: 16000 - 1600 = 14400 and 32000 + 3200 =
  // 35200.
  EXPECT_EQ(gLayers->GetLyr(slot).X, 14400);
  EXPECT_EQ(gLayers->GetLyr(slot).Y, 35200);
}

TEST_F(AddLayer, TheNewLayerFollowsTheCurrentOneAndTheSelectionStays) {
  const std::vector<int> slots = AddLayers(3);
  gLayers->SetCurLyr(1, true);
  gLayers->SelectLyrs(0b101, true, false);
  Files.Choice.Kind = LYR_FILE_PICTURE;
  const int slot = Add(ADD_LYR_ASK);
  ASSERT_EQ(slot, 3);
  EXPECT_EQ(Order(), (std::vector<int>{slots[0], slots[1], slot, slots[2]}));
  EXPECT_EQ(gLayers->CurSlot, slot);
  EXPECT_EQ(gLayers->CurPos, 2);
  // Selection bits go by position. Positions 0 and 2 were selected, and the insertion at 2 pushes
  // the old third layer to 3, so 0b101 has to become 0b1001. The new layer is current but not
  // selected.
  EXPECT_EQ(gLayers->SelMask, 0b1001u);
  EXPECT_TRUE(gLayers->GetLyr(slot).IsRaster());
  EXPECT_TRUE(gLayers->GetLyr(slot).IsVisible());
  EXPECT_EQ(gLayers->GetLyr(slot).SrcPath, FilePath);
  EXPECT_EQ(Files.Loads[0].Flags, LOAD_ADD_LYR);
  EXPECT_EQ(LayersPanel.ScrolledTo, std::vector<int>{2});
  EXPECT_EQ(LayersPanel.ScrollRangeUpdates, 1);
  EXPECT_EQ(Files.UndoClears, 1);
  ASSERT_FALSE(Panels.PanelUpdates.empty());
  EXPECT_EQ(Panels.PanelUpdates.back(), (std::pair<int, uint32_t>{7, 0x7fffffff}));
}

TEST_F(AddLayer, TheFirstLayerReplacesThePlaceholder) {
  gLayers->MakePlaceholder(-1, nullptr);
  Files.Choice.Kind = LYR_FILE_PICTURE;
  const int slot = Add(ADD_LYR_ASK);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(Order(), std::vector<int>{slot});
  EXPECT_FALSE(gLayers->GetLyr(slot).Flags & LF_PLACEHOLDER);
}

// The cases run once on a placeholder and once on two real layers. A cancelled dialog stays
// silent, while the other failures show one message box. The placeholder has to come back with its
// material and index, real layers with their order and selection.
TEST_F(AddLayer, FailuresLeaveTheTableAsItWas) {
  struct Case {
    const char* what;
    bool dialogOk;
    int dialogError;
    bool cancelled;
    const char* path;
    int loadError;
    const char* message;
  } cases[] = {
      {"cancelled", false, 0, true, nullptr, 0, nullptr},
      {"dialog error", false, 335, false, nullptr, 0, "Error creating new layer"},
      {"missing file", true, 0, false, "/no/such/file.bmp", 0, "Can't open image (layout) file"},
      {"load error", true, 0, false, nullptr, 834, "Can't open image (layout) file"},
  };
  for (const bool placeholder : {true, false}) {
    for (const Case& c : cases) {
      ResetLayers();
      TMaterial m = MakeTestMaterial(MT_DOT, "kept");
      if (placeholder) {
        gLayers->MakePlaceholder(-2, &m);
      } else {
        AddLayers(2);
        gLayers->SelectLyrs(0b10, true, false);
      }
      const std::vector<int> before = Order();
      // The fake settings that differ between cases are written anew each round, so none carries
      // over from the case before.
      Files.ChoiceOk = c.dialogOk;
      Files.Choice.ErrorId = c.dialogError;
      Files.Choice.Cancelled = c.cancelled;
      Files.Choice.Path = c.path ? c.path : FilePath;
      Files.LoadError = c.loadError;
      if (c.message) Ui.Answer(IDOK);
      // Ui keeps its list over all rounds, so the checks compare with the count before the call.
      const size_t shown = Ui.Shown().size();

      EXPECT_EQ(Add(ADD_LYR_ASK), -1) << c.what;
      EXPECT_EQ(Order(), before) << c.what;
      EXPECT_FALSE(File) << c.what;
      if (placeholder) {
        const TLayer* p = gLayers->GetLyrAt(0);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->Flags & LF_PLACEHOLDER) << c.what;
        EXPECT_EQ(p->Material.NameStr(), "kept") << c.what;
        EXPECT_EQ(p->MaterialIndex, -2) << c.what;
      } else {
        EXPECT_EQ(gLayers->SelMask, 0b10u) << c.what;
      }
      if (c.message) {
        ASSERT_EQ(Ui.Shown().size(), shown + 1) << c.what;
        EXPECT_EQ(Ui.Shown().back().Text, c.message) << c.what;
        EXPECT_EQ(Ui.Shown().back().Caption, "Image error") << c.what;
      } else {
        EXPECT_EQ(Ui.Shown().size(), shown) << c.what;
      }
    }
  }
}

TEST_F(AddLayer, AFullTableRefusesWithItsMessage) {
  AddLayers(MAX_N_LAYERS);
  Ui.Answer(IDOK);
  EXPECT_EQ(Add(ADD_LYR_ASK), -1);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Error creating new layer");
  EXPECT_EQ(gLayers->Count, MAX_N_LAYERS);
  EXPECT_TRUE(Files.Loads.empty());
}

TEST_F(AddLayer, ALayerFromASourceTakesItsMaterialPlaceAndCellMode) {
  const std::vector<int> slots = AddLayers(2);
  TLayer& src = gLayers->GetLyr(slots[0]);
  src.Material = MakeTestMaterial(MT_DOT, "stone");
  src.MaterialIndex = 2;
  src.X = 160;
  src.Y = 320;
  src.CellMode = 0;
  src.MaskState = {1, 1};
  Path = FilePath;
  // The second round inserts right after the source again, so the position is 1 both times. The
  // source has its mask on, but the new layer does so only when a mask path is given.
  for (const bool mask : {false, true}) {
    const int slot = Add(0, &src, mask ? "/d/m_mask.bmp" : "");
    ASSERT_GE(slot, 0);
    const TLayer& l = gLayers->GetLyr(slot);
    EXPECT_EQ(gLayers->GetLyrPos(slot), 1);  // right after the source
    EXPECT_EQ(l.Material.NameStr(), "stone");
    EXPECT_EQ(l.MaterialIndex, 2);
    EXPECT_EQ(l.X, 160);
    EXPECT_EQ(l.Y, 320);
    EXPECT_EQ(l.CellMode, 0);
    EXPECT_EQ(l.MaskState.IsMaskOn, mask ? 1 : 0);
    EXPECT_EQ(Files.Loads.back().MaskPath, mask ? "/d/m_mask.bmp" : "");
    EXPECT_FALSE(Files.Loads.back().HadFile);
  }
  EXPECT_EQ(Files.Dialogs, 0);
}

TEST_F(AddLayer, ARepeatPassIsLinkedToItsSource) {
  TLayer& src = gLayers->GetLyr(AddLayers(1, LF_VECTOR)[0]);
  src.SrcPath = "/d/plate__Text.kvx";
  src.VecPath = std::make_shared<TVecPath>();
  src.Material = MakeTestMaterial(MT_VECTOR, "cut");
  Path = src.SrcPath;
  const int slot = Add(ADD_LYR_REPEAT, &src);
  ASSERT_GE(slot, 0);
  const TLayer& pass = gLayers->GetLyr(slot);
  EXPECT_TRUE(pass.IsRepeat());
  EXPECT_TRUE(pass.IsVector());
  EXPECT_EQ(pass.BaseSlot, src.Slot);
  EXPECT_EQ(src.BaseSlot, src.Slot);
  // Comparing the shared pointers shows that the pass uses the very same path object as its
  // source, not an equal copy.
  EXPECT_EQ(pass.VecPath, src.VecPath);
  EXPECT_EQ(pass.Material.NameStr(), "cut");
  EXPECT_EQ(Files.Loads.back().Flags, LOAD_ADD_LYR | LOAD_VECTOR);

  EXPECT_EQ(Add(ADD_LYR_REPEAT, nullptr), -1);  // a pass needs its source
}

class MakeLayout : public TLayerTableTest {
 protected:
  TFakeDocumentServices Files;
};

TEST_F(MakeLayout, SavesUnderTheNameWithTheDocumentPathSetAside) {
  Files.DocPath = "/d/photo.bmp";
  EXPECT_EQ(gLayers->MakeLayout("/d/plate.kwl"), 1);
  ASSERT_EQ(Files.Saved.size(), 1u);
  // The entry pairs the saved name with the document path at that moment, which has to be empty;
  // IsMakingLayout is 1 during the save and 0 again afterwards.
  EXPECT_EQ(Files.Saved[0], (std::pair<std::string, std::string>{"/d/plate.kwl", ""}));
  EXPECT_EQ(Files.MakingAtSave, 1);
  EXPECT_EQ(gLayers->IsMakingLayout, 0);
  EXPECT_EQ(gLayers->IsLayout, 1);
  EXPECT_EQ(Files.NameDialogs, 0);
  EXPECT_EQ(gLayers->MakeLayout("/d/other.kwl"), 1);  // a layout already
  EXPECT_EQ(Files.Saved.size(), 1u);
}

TEST_F(MakeLayout, AFailedSaveRestoresTheDocument) {
  Files.DocPath = "/d/photo.bmp";
  gLayers->LayoutPath = "/d/old.kwl";
  Files.SaveOk = false;
  Files.LayoutName = "/d/plate.kwl";
  // An empty name brings up the name dialog, which answers with LayoutName. The save is tried and
  // fails, so both paths have to hold their old values again.
  EXPECT_EQ(gLayers->MakeLayout(""), 0);
  EXPECT_EQ(Files.NameDialogs, 1);
  EXPECT_EQ(Files.Saved.size(), 1u);
  EXPECT_EQ(gLayers->IsLayout, 0);
  EXPECT_EQ(gLayers->IsMakingLayout, 0);
  EXPECT_EQ(Files.DocPath, "/d/photo.bmp");
  EXPECT_EQ(gLayers->LayoutPath, "/d/old.kwl");
}

// Two ways out are tried: cancelling the name dialog and, with a name given, cancelling the
// question about the material. MaterialReasons holds one entry after both calls, so the first
// ended without asking about the material.
TEST_F(MakeLayout, CancelChangesNothing) {
  Files.DocPath = "/d/photo.bmp";
  Files.LayoutNameAnswer = IDCANCEL;
  EXPECT_EQ(gLayers->MakeLayout(""), 0);
  Panels.MaterialState = 1;
  Panels.MaterialAnswer = IDCANCEL;
  EXPECT_EQ(gLayers->MakeLayout("/d/plate.kwl"), 0);
  EXPECT_EQ(Panels.MaterialReasons, std::vector<int>{4});
  EXPECT_EQ(Panels.MaterialState, 1);
  EXPECT_TRUE(Files.Saved.empty());
  EXPECT_EQ(gLayers->IsLayout, 0);
  EXPECT_EQ(gLayers->IsMakingLayout, 0);
  EXPECT_EQ(Files.DocPath, "/d/photo.bmp");

  Panels.MaterialAnswer = IDOK;  // the material was saved: its mark is cleared
  EXPECT_EQ(gLayers->MakeLayout("/d/plate.kwl"), 1);
  EXPECT_EQ(Panels.MaterialState, 0);
}

}  // namespace
