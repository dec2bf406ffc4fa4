// Aligning and showing layers, the modified marks, the repeat-pass question and the deletion of
// a layout's generated files.

#include <gtest/gtest.h>

#include <string>

#include "common/config/config_file_names.h"
#include "common/files/file_info.h"
#include "document/edits/layer_align.h"
#include "document/layers/layer_show.h"
#include "document/layers/repeat_pass_confirm.h"
#include "document/layouts/layout_tmp_files.h"
#include "document/layout_test_env.h"
#include "document/undo/undo_record.h"
#include "document/undo/undo_redo.h"

namespace {

// Builds a named layout with four small pictures in the layout view. Their positions grow with the
// row, (1600, 3200) for row 0 up to (6400, 12800) for row 3, so a coordinate tells which layer it
// came from.
class LayerShow : public TLayoutTest {
 protected:
  void SetUp() override {
    TLayoutTest::SetUp();
    ResetCfgFileName();
    gUndo.InitNames(true);
    gLayers->IsLayout = 1;
    // The path is required: SetModified marks nothing in a layout without a name, and the checks
    // on ModifiedMask would fail.
    gLayers->LayoutPath = HomeFile("plate.kwl");
    Frame.LayoutView = true;
    for (int i = 0; i < 4; ++i) {
      TLayer& l = AddPicture("p" + std::to_string(i) + ".bmp", 2, 2);
      l.X = 1600 * (i + 1);
      l.Y = 3200 * (i + 1);
    }
  }
  // One bit per display position, not per slot, so 0b1011 means that the layer at position 2 is
  // hidden.
  static uint32_t Visible() {
    uint32_t mask = 0;
    for (int pos = 0; pos < gLayers->Count; ++pos)
      if (gLayers->GetLyrAt(pos)->IsVisible()) mask |= 1u << pos;
    return mask;
  }
  static void Hide(int pos) { gLayers->ShowLyr(pos, false, false); }
};

TEST_F(LayerShow, AlignGivesTheFrameTheCurrentPositionAndOneUndoTakesItBack) {
  gLayers->SetCurLyr(1, true);
  // Positions 0 and 3 join the current layer 1 in the selection. SetImgFrameLyrs then has to run
  // before aligning, since the frame is built from that selection.
  gLayers->SelectLyrs(1u << 0 | 1u << 3, true, false);
  gLayers->SetImgFrameLyrs();
  AlignSelectedLyrs();
  for (int pos : {0, 1, 3}) {
    SCOPED_TRACE(pos);
    EXPECT_EQ(gLayers->GetLyrAt(pos)->X, 3200);
    EXPECT_EQ(gLayers->GetLyrAt(pos)->Y, 6400);
  }
  // Position 2 was not selected and keeps its own 1600 * 3.
  EXPECT_EQ(gLayers->GetLyrAt(2)->X, 4800);
  // The marks cover the whole layout, including the layer that did not move.
  EXPECT_EQ(gLayers->ModifiedMask & ALL_LAYERS_MASK, ALL_LAYERS_MASK);
  // A single undo brings back both moved layers, so the alignment is one record and not one for
  // each layer.
  UndoRedo(false, false);
  for (int pos = 0; pos < 4; ++pos) {
    SCOPED_TRACE(pos);
    EXPECT_EQ(gLayers->GetLyrAt(pos)->X, 1600 * (pos + 1));
    EXPECT_EQ(gLayers->GetLyrAt(pos)->Y, 3200 * (pos + 1));
  }
}

TEST_F(LayerShow, AlignNeedsAnotherSelectedLayer) {
  gLayers->SetCurLyr(1, true);
  // The selection holds just the current layer. Aligning it with itself must neither move anything
  // nor leave an empty undo step.
  gLayers->SelMask = 1u << 1;
  gLayers->SetImgFrameLyrs();
  AlignSelectedLyrs();
  EXPECT_EQ(gLayers->GetLyrAt(0)->X, 1600);
  EXPECT_FALSE(gUndo.HasRecord());
}

TEST_F(LayerShow, ARepeatPassFollowsItsAlignedBaseAndComesBackWithIt) {
  TLayer& base = *gLayers->GetLyrAt(0);
  const int slot = gLayers->NewLyr(gLayers->Count, LF_RASTER | LF_REPEAT);
  TLayer& pass = gLayers->GetLyr(slot);
  pass.LinkRepeatPass(base, &base);
  gLayers->SetCurLyr(2, true);
  // Just the base is selected. The pass gets the current layer's 1600 * 3 = 4800 through its link
  // to the base, and undo has to return it the same way.
  gLayers->SelectLyrs(1u << 0, true, false);
  gLayers->SetImgFrameLyrs();
  AlignSelectedLyrs();
  EXPECT_EQ(pass.X, 4800);
  UndoRedo(false, false);
  EXPECT_EQ(base.X, 1600);
  EXPECT_EQ(pass.X, 1600);
}

TEST_F(LayerShow, ShowAllShowsEveryLayerAndMarksAChangeOnlyWhenOneWasHidden) {
  ShowAllLyrs();
  // All layers were visible already, so showing them must not make the layout count as changed.
  EXPECT_EQ(gLayers->ModifiedMask, 0u);
  Hide(1);
  Hide(3);
  ShowAllLyrs();
  EXPECT_EQ(Visible(), 0xfu);
  EXPECT_EQ(gLayers->ModifiedMask & ALL_LAYERS_MASK, ALL_LAYERS_MASK);
}

TEST_F(LayerShow, SoloTwiceOnOneLayerBringsTheViewOfBeforeBack) {
  // One layer is hidden beforehand, because the second toggle must restore that view and not
  // simply show everything: 0xb is every position but 2.
  Hide(2);
  ToggleSoloLyr(gLayers->Order[1]);
  EXPECT_EQ(Visible(), 1u << 1);
  ToggleSoloLyr(gLayers->Order[1]);
  EXPECT_EQ(Visible(), 0xbu);

  // On another layer the second call solos that one instead.
  ToggleSoloLyr(gLayers->Order[1]);
  ToggleSoloLyr(gLayers->Order[3]);
  EXPECT_EQ(Visible(), 1u << 3);
  ToggleSoloLyr(gLayers->Order[3]);
  // The view remembered by the last solo was the one with layer 1 alone, so the toggle returns to
  // that and not to the view before the first solo.
  EXPECT_EQ(Visible(), 1u << 1);
}

TEST_F(LayerShow, SetModifiedTakesASlotOrAMask) {
  struct Case {
    int which;
    bool withSave;
    uint32_t modified, saved;
  };
  // Zero and negative numbers name a slot, so -5 marks bit 5, while a positive number is a mask,
  // so 0x6 marks slots 1 and 2. Slot 1 written as plain 1 would mean slot 0. Bits above the 30
  // layers are dropped, as the last case shows.
  const Case cases[] = {
      {0, false, 1u << 0, 0},
      {-5, true, 1u << 5, 1u << 5},
      {0x6, false, 0x6, 0},
      {static_cast<int>(0x7fffffffu), true, ALL_LAYERS_MASK, ALL_LAYERS_MASK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    gLayers->ModifiedMask = gLayers->SaveMask = 0;
    gLayers->SetModified(c.which, true, c.withSave, true);
    EXPECT_EQ(gLayers->ModifiedMask, c.modified);
    EXPECT_EQ(gLayers->SaveMask, c.saved);
    // Clearing with the same arguments must undo exactly the bits that were set, in both masks.
    gLayers->SetModified(c.which, false, c.withSave, false);
    EXPECT_EQ(gLayers->ModifiedMask, 0u);
    EXPECT_EQ(gLayers->SaveMask, 0u);
  }
  // A layout without a name, and milling, mark nothing.
  gLayers->LayoutPath.clear();
  gLayers->SetModified(-1, true, true, false);
  EXPECT_EQ(gLayers->ModifiedMask, 0u);
  gLayers->LayoutPath = HomeFile("plate.kwl");
  XOptions.Mode = MD_MILL;
  gLayers->SetModified(-1, true, true, false);
  EXPECT_EQ(gLayers->ModifiedMask, 0u);
}

TEST_F(LayerShow, TheRepeatPassQuestionIsAskedOnlyForABaseWithPasses) {
  TLayer& base = *gLayers->GetLyrAt(0);
  EXPECT_EQ(ConfirmRepeatPassChange(base.Slot), 1);
  // A base without passes gives yes at once. A question here would also find no scripted answer.
  EXPECT_TRUE(Ui.Shown().empty());
  const int slot = gLayers->NewLyr(gLayers->Count, LF_RASTER | LF_REPEAT);
  gLayers->GetLyr(slot).LinkRepeatPass(base, &base);
  Ui.Answer(IDNO);
  EXPECT_EQ(ConfirmRepeatPassChange(base.Slot), 0);
  Ui.Answer(IDYES);
  EXPECT_EQ(ConfirmRepeatPassChange(base.Slot), 1);
  // Two boxes for three calls: the first call did not ask.
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Attention! All repeat pass layers will be change together with the current "
            "layer.\n\nContinue operation?");
}

TEST_F(LayerShow, LayoutFilesAUsedLayerReadsStay) {
  const std::string layout = HomeFile("Garden.kwl");
  // Generated files start with the layout's name and two underscores. The list has near misses as
  // well: a prefix in another case, a longer name without the underscores, and the layout's own
  // two files.
  for (const char* name : {"Garden__Sky.bmp", "Garden__Sky_mask.bmp", "Garden__old.kvx",
                           "Garden__old.tap", "garden__x.bmp", "Gardens.bmp", "Garden.eps",
                           "Garden.kwl"})
    ASSERT_TRUE(WriteText(HomeFile(name), "x"));
  TLayer& sky = *gLayers->GetLyrAt(0);
  sky.SrcPath = HomeFile("Garden__sky.bmp");  // another case: still the layer's file
  sky.MaskSrcPath = HomeFile("Garden__Sky_mask.bmp");

  // With true, files that a layer still reads are kept, both its picture and its mask. The two old
  // files have no reader and go.
  DeleteLayoutTmpFiles(layout, true);
  for (const char* name : {"Garden__Sky.bmp", "Garden__Sky_mask.bmp", "garden__x.bmp",
                           "Gardens.bmp", "Garden.eps", "Garden.kwl"})
    EXPECT_TRUE(FileExists(HomeFile(name))) << name;
  for (const char* name : {"Garden__old.kvx", "Garden__old.tap"})
    EXPECT_FALSE(FileExists(HomeFile(name))) << name;

  // With false the files in use go too, together with the layout file and its eps. The near misses
  // stay in both calls, so the prefix is matched with case although the comparison with a layer's
  // source is not.
  DeleteLayoutTmpFiles(layout, false);
  for (const char* name : {"Garden__Sky.bmp", "Garden__Sky_mask.bmp", "Garden.eps", "Garden.kwl"})
    EXPECT_FALSE(FileExists(HomeFile(name))) << name;
  for (const char* name : {"garden__x.bmp", "Gardens.bmp"})
    EXPECT_TRUE(FileExists(HomeFile(name))) << name;
}

}  // namespace
