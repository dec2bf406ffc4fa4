/*
 * Checks the single undo record kept in gUndo and the UndoRedo command that applies it. An
 * operation calls Begin, then saves what it is about to change: the old picture and place for a
 * change in place, or a whole layer in the removed or added list through SaveLyr. UndoRedo
 * exchanges the recorded state with the present one and flips IsRedo, so the same call undoes and
 * redoes in turn. Pictures have one uniform value each, which makes a single pixel enough to tell
 * whose picture a layer holds.
 */
#include "document/undo/undo_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/config/config_file_names.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/undo_slot.h"
#include "document/layout_test_env.h"
#include "document/undo/undo_redo.h"
#include "document/working_picture/load_layer_image.h"
#include "shell/command_state.h"

namespace {

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// Sets up a layout with an undo record and offers the two steps the tests are built from: adding a
// recognisable layer and changing one the way an edit does.
class TUndoTest : public TLayoutTest {
 protected:
  void SetUp() override {
    TLayoutTest::SetUp();
    ResetCfgFileName();
    gUndo.InitNames(true);
    // Saved layers can be restored only in a layout; RestoreLyr answers -1 otherwise.
    gLayers->IsLayout = 1;
  }

  // A layout layer whose picture holds the value, with its own material and place.
  TLayer& AddNamedPicture(const std::string& name, uint8_t value, int x) {
    TLayer& l = MakeUniformLayer(4, 3, value);
    l.SrcPath = HomeFile(name + ".bmp");
    // The source file has to exist on disk: a removed layer whose source is gone is not restored.
    EXPECT_TRUE(WriteUniformPicture(l.SrcPath, 4, 3, value));
    l.Material = MakeTestMaterial(MT_DOT, name.c_str());
    l.X = x;
    // Y differs from X, so swapped coordinates would show: x = 16000 gives y = 32000.
    l.Y = 2 * x;
    return l;
  }

  // Records the layer as changed in place and then changes it: a new picture of the value and a
  // new place.
  void ChangeInPlace(TLayer& l, uint8_t value, int x) {
    TUndoSlot& e = GetUndoSlot(l.Slot);
    // The old picture and place have to be saved before anything is overwritten, since the undo
    // reads them from this slot.
    ASSERT_TRUE(CopyLyrFile(l.ImgPath, e.UndoImgPath));
    e.X = l.X;
    e.Y = l.Y;
    // The bit is added to the mask, so layers recorded earlier in the same operation stay marked.
    gUndo.TouchedMask |= 1u << l.Slot;
    // The mapping is released before the file is rewritten and made anew afterwards, so the layer
    // does not go on using a view of the old file.
    l.Img.AttachFile(nullptr);
    ASSERT_TRUE(WriteUniformPicture(l.ImgPath, 4, 3, value));
    ASSERT_TRUE(MapLyrFile(l.Img, l.ImgPath));
    // Y is left as it was, so it reads the same before and after an undo.
    l.X = x;
  }

  static uint8_t PixelOf(const TLayer& l) { return l.Img.GetPixel(0); }
};

TEST_F(TUndoTest, SlotUndoFilesCarryTheSlotVersionAndConfiguration) {
  EXPECT_EQ(FileNameOf(GetUndoSlot(7).UndoImgPath), "imgu07l122a1.kwv");
  EXPECT_EQ(FileNameOf(GetUndoSlot(7).UndoMaskPath), "imgum07l122a1.kwv");
  EXPECT_EQ(FileNameOf(gUndo.OpenFileCopy), "imgus122a1.kwv");
  EXPECT_EQ(FileNameOf(gUndo.OpenMaskCopy), "imgusm122a1.kwv");
}

TEST_F(TUndoTest, UndoTwiceLeavesTheStateAfterTheOperation) {
  TLayer& l = AddNamedPicture("stone", 100, 16000);
  // Any id other than UNDO_OP_CHANGE_STEP serves here; the record is of a plain change in place.
  gUndo.Begin(UNDO_OP_CHANGE_STEP + 1);
  ChangeInPlace(l, 200, 48000);
  ASSERT_TRUE(gUndo.HasRecord());

  // The first call brings back 100 at 16000 and turns the record into a redo. The second brings
  // back 200 at 48000, and the record stays, so the pair can be repeated.
  UndoRedo(false, false);
  EXPECT_EQ(PixelOf(l), 100);
  EXPECT_EQ(l.X, 16000);
  EXPECT_EQ(gUndo.IsRedo, 1);

  UndoRedo(false, false);
  EXPECT_EQ(PixelOf(l), 200);
  EXPECT_EQ(l.X, 48000);
  EXPECT_EQ(l.Y, 32000);
  EXPECT_EQ(gUndo.IsRedo, 0);
  EXPECT_TRUE(gUndo.HasRecord());
}

// Undo gives the changed layer its selection back: the removed one the document kept for
// Reselect goes when it belonged to that layer or to the whole layout.
TEST_F(TUndoTest, UndoOfTheSelectionsOwnerDropsTheDocumentsRemovedSelection) {
  TLayer& l = AddNamedPicture("stone", 100, 16000);
  TLayer& other = AddNamedPicture("other", 50, 0);
  CKweltDoc doc;
  gDoc = &doc;
  const struct {
    int SelLayer;
    // The value -2 stands for the whole layout. The selection of the other layer has to survive,
    // because that layer was not changed.
    bool Dropped;
  } cases[] = {{l.Slot, true}, {-2, true}, {other.Slot, false}};
  for (const auto& c : cases) {
    // Every case opens a new record, and its undo returns the layer to 100, so the next case
    // starts from the same state.
    gUndo.Begin(UNDO_OP_CHANGE_STEP + 1);
    ChangeInPlace(l, 200, 48000);
    gUndo.SelLayer = c.SelLayer;
    doc.Rect = TRect{0, 0, 2, 2};
    UndoRedo(false, false);
    EXPECT_EQ(doc.Rect == TRect{}, c.Dropped) << c.SelLayer;
  }
  // The document is local to this test, so the global pointer is cleared before it goes out of
  // scope.
  gDoc = nullptr;
}

TEST_F(TUndoTest, AnUndoWaitsWhileTheTraceCannotBeStopped) {
  TLayer& l = AddNamedPicture("stone", 100, 16000);
  gUndo.Begin(UNDO_OP_CHANGE_STEP + 1);
  ChangeInPlace(l, 200, 48000);

  // A refused undo has to leave picture, place and record untouched, so that the same command
  // works once the trace can be stopped.
  Trace.StopAnswer = 0;
  UndoRedo(false, false);
  EXPECT_EQ(PixelOf(l), 200);
  EXPECT_EQ(l.X, 48000);
  EXPECT_EQ(gUndo.IsRedo, 0);
  EXPECT_TRUE(gUndo.HasRecord());

  Trace.StopAnswer = 1;
  UndoRedo(false, false);
  EXPECT_EQ(PixelOf(l), 100);
  EXPECT_EQ(l.X, 16000);
  EXPECT_EQ(gUndo.IsRedo, 1);
}

TEST_F(TUndoTest, RemovedLayersComeBackAtTheirPositionsWithTheirMaterials) {
  const char* names[] = {"base", "one", "two", "three"};
  // The values 40, 80, 120 and 160 and the places 0 to 48000 are all different, so a layer that
  // came back at the wrong position would be noticed.
  for (int i = 0; i < 4; ++i) AddNamedPicture(names[i], static_cast<uint8_t>(40 * (i + 1)), 16000 * i);
  gUndo.Begin(1);
  // The operation removes positions 3, 2 and 1, from the top down.
  for (int pos = 3; pos >= 1; --pos) {
    // The layer is saved before it is deleted. Going from the top down keeps the lower positions
    // valid: removing 3 does not move 2 or 1.
    ASSERT_EQ(1, gUndo.SaveLyr(gLayers->GetLyrAt(pos), pos, UNDO_REMOVED));
    gLayers->DeleteLyrAt(pos, true);
  }
  ASSERT_EQ(gLayers->Count, 1);
  ASSERT_EQ(gUndo.Lists[UNDO_REMOVED].Count, 3);

  UndoRedo(false, false);
  ASSERT_EQ(gLayers->Count, 4);
  for (int pos = 0; pos < 4; ++pos) {
    SCOPED_TRACE(pos);
    TLayer* l = gLayers->GetLyrAt(pos);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Material.NameStr(), names[pos]);
    EXPECT_EQ(l->SrcPath, HomeFile(std::string(names[pos]) + ".bmp"));
    EXPECT_EQ(PixelOf(*l), 40 * (pos + 1));
    EXPECT_EQ(l->X, 16000 * pos);
  }

  // The same command again redoes the removal.
  UndoRedo(false, false);
  ASSERT_EQ(gLayers->Count, 1);
  EXPECT_EQ(gLayers->GetLyrAt(0)->Material.NameStr(), "base");
}

TEST_F(TUndoTest, AddedLayersAreDeletedOnUndoAndComeBackOnRedo) {
  AddNamedPicture("base", 40, 0);
  gUndo.Begin(1);
  TLayer& added = AddNamedPicture("added", 90, 32000);
  // An added layer is recorded after it exists, at the position it got. The undo deletes it, yet
  // the redo has to bring back its picture with the value 90.
  ASSERT_EQ(1, gUndo.SaveLyr(&added, 1, UNDO_ADDED));

  UndoRedo(false, false);
  ASSERT_EQ(gLayers->Count, 1);
  UndoRedo(false, false);
  ASSERT_EQ(gLayers->Count, 2);
  EXPECT_EQ(gLayers->GetLyrAt(1)->Material.NameStr(), "added");
  EXPECT_EQ(PixelOf(*gLayers->GetLyrAt(1)), 90);
}

// The layout view draws only keyed layers: every layer left after an undo or a redo is keyed
// again and draws its picture.
TEST_F(TUndoTest, EveryLayerLeftAfterUndoAndRedoIsKeyedToDraw) {
  TLayer& base = AddNamedPicture("base", 40, 0);
  // Both layers get the key -1 up front, so a drawing key found later can only have been set by
  // the undo or the redo.
  gLayers->SetDrawKey(base.Slot, false, -1);
  gUndo.Begin(1);
  TLayer& added = AddNamedPicture("added", 90, 32000);
  gLayers->SetDrawKey(added.Slot, false, -1);
  ASSERT_EQ(1, gUndo.SaveLyr(&added, 1, UNDO_ADDED));
  // These are the expected layer counts: 1 after the undo, which removes the added layer, and 2
  // after the redo.
  for (const int count : {1, 2}) {
    UndoRedo(false, false);
    ASSERT_EQ(gLayers->Count, count);
    for (int pos = 0; pos < count; ++pos) {
      SCOPED_TRACE(pos);
      const int32_t key = gLayers->DrawKeys[static_cast<size_t>(gLayers->GetLyrAt(pos)->Slot)];
      EXPECT_NE(key, -1);
      EXPECT_TRUE(key & TLayers::KEY_DRAWS);
    }
  }
}

TEST_F(TUndoTest, TheCommandRulesSeeTheRecordAndItsSide) {
  TLayer& l = AddNamedPicture("stone", 100, 16000);
  EXPECT_FALSE(GetCmdState().UndoStep);
  gUndo.Begin(1);
  ChangeInPlace(l, 200, 48000);
  // The state is a snapshot, which is why it is asked for again after each change below.
  TCmdState s = GetCmdState();
  EXPECT_TRUE(s.UndoStep);
  EXPECT_FALSE(s.RedoState);
  EXPECT_FALSE(s.UndoToOpenFile);  // no copy of the opened file
  // The way back to the opened file is offered as soon as its copy exists, whatever else the
  // record holds.
  ASSERT_TRUE(CopyLyrFile(l.SrcPath, gUndo.OpenFileCopy));
  EXPECT_TRUE(GetCmdState().UndoToOpenFile);
  UndoRedo(false, false);
  EXPECT_TRUE(GetCmdState().RedoState);
}

TEST_F(TUndoTest, UndoToOpenFileBringsTheOpenedPictureBackAtTheOrigin) {
  TLayer& l = AddNamedPicture("stone", 100, 16000);
  ASSERT_TRUE(CopyLyrFile(l.SrcPath, gUndo.OpenFileCopy));
  gUndo.Begin(1);
  ChangeInPlace(l, 200, 48000);
  // With the first argument true the picture comes from the copy of the opened file, and the place
  // becomes 0, 0 and not the recorded 16000, 32000. No redo is left.
  UndoRedo(true, false);
  EXPECT_EQ(PixelOf(l), 100);
  EXPECT_EQ(l.X, 0);
  EXPECT_EQ(l.Y, 0);
  EXPECT_EQ(gUndo.IsRedo, 0);
  EXPECT_FALSE(std::filesystem::exists(GetUndoSlot(l.Slot).UndoImgPath));
  // The undo copy is gone: a further undo changes neither the picture nor the place.
  UndoRedo(false, false);
  EXPECT_EQ(PixelOf(l), 100);
  EXPECT_EQ(l.X, 0);
}

TEST_F(TUndoTest, MoveRecordKeepsThePlaceBeforeTheFirstOfRepeatedMoves) {
  TLayer& l = AddNamedPicture("stone", 100, 16000);
  gLayers->SetImgFrameLyrs();
  ASSERT_GT(gLayers->FrameCount, 0);
  gUndo.BeginMove();
  l.X = 20000;
  // A second move in a row must not replace the recorded place: the undo goes to 16000 and not to
  // 20000, and the redo to the last place, 24000.
  gUndo.BeginMove();
  l.X = 24000;
  UndoRedo(false, false);
  EXPECT_EQ(l.X, 16000);
  UndoRedo(false, false);
  EXPECT_EQ(l.X, 24000);
}

TEST_F(TUndoTest, UndoAndRedoBuildTheWorkingPictureOfThePictureThatComesBack) {
  TLayer& l = AddNamedPicture("stone", 100, 16000);
  ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
  gUndo.Begin(UNDO_OP_CHANGE_STEP + 1);
  ChangeInPlace(l, 200, 48000);
  // The working picture is loaded again after the change, so it holds 200 and the undo has to
  // rebuild it to show 100.
  ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
  for (const uint8_t expected : {100, 200}) {
    Calls.clear();
    UndoRedo(false, false);
    ASSERT_TRUE(l.WorkImg.IsMapped());
    EXPECT_EQ(l.WorkImg.GetPixel(0), expected);
    // This is the last pixel of the 4 x 3 picture, column 3 in row 2; together with pixel 0 it
    // covers both ends.
    EXPECT_EQ(l.WorkImg.GetPixel(3 + 2 * l.WorkImg.Stride), expected);
    // The stone preview restarts once, for the whole undo, not for the working picture.
    EXPECT_EQ(std::count(Calls.begin(), Calls.end(), "preview 2"), 1);
  }
}

TEST_F(TUndoTest, NothingRecordedDoesNothing) {
  TLayer& l = AddNamedPicture("stone", 100, 16000);
  // The log is emptied after the setup, so an empty log means that the command neither stopped nor
  // restarted anything.
  Calls.clear();
  UndoRedo(false, false);
  EXPECT_EQ(l.X, 16000);
  EXPECT_EQ(gUndo.IsRedo, 0);
  EXPECT_TRUE(Calls.empty());
}

TEST_F(TUndoTest, AFailingUndoFileWriteLeavesTheDocumentAsItWas) {
  TLayer& l = AddNamedPicture("stone", 100, 16000);
  gUndo.Begin(1);
  // A folder in place of the undo picture file: no copy can be written there.
  std::filesystem::create_directory(GetUndoSlot(l.Slot).UndoImgPath);
  // SaveLyr answers 0 and adds no entry, which tells the operation not to delete the layer. The
  // layer and its files have to be as before.
  EXPECT_EQ(0, gUndo.SaveLyr(&l, 0, UNDO_REMOVED));
  EXPECT_EQ(gUndo.Lists[UNDO_REMOVED].Count, 0);
  EXPECT_FALSE(gUndo.HasRecord());
  ASSERT_EQ(gLayers->Count, 1);
  EXPECT_EQ(gLayers->GetLyrAt(0), &l);
  EXPECT_EQ(PixelOf(l), 100);
  EXPECT_EQ(l.X, 16000);
  EXPECT_EQ(l.SrcPath, HomeFile("stone.bmp"));
  EXPECT_TRUE(std::filesystem::is_regular_file(l.ImgPath));
}

TEST_F(TUndoTest, ClearForgetsTheRecordAndDeletesTheUndoFiles) {
  TLayer& l = AddNamedPicture("stone", 100, 16000);
  gUndo.Begin(1);
  ASSERT_EQ(1, gUndo.SaveLyr(&l, 0, UNDO_REMOVED));
  // The path is copied now, so the file can still be looked for after Clear.
  const std::string undoFile = GetUndoSlot(l.Slot).UndoImgPath;
  ASSERT_TRUE(std::filesystem::exists(undoFile));
  gUndo.Clear();
  EXPECT_FALSE(gUndo.HasRecord());
  EXPECT_FALSE(std::filesystem::exists(undoFile));
}

TEST_F(TUndoTest, RestoreRefusesWhatCannotComeBack) {
  TLayer& l = AddNamedPicture("stone", 100, 16000);
  gUndo.Begin(1);
  // The layer is saved but not deleted, so the count stays 1 throughout and a restore that went
  // through would raise it to 2.
  ASSERT_EQ(1, gUndo.SaveLyr(&l, 0, UNDO_REMOVED));
  EXPECT_EQ(-1, gUndo.RestoreLyr(1, UNDO_REMOVED));  // outside the list
  EXPECT_EQ(-1, gUndo.RestoreLyr(-1, UNDO_REMOVED));
  EXPECT_EQ(-1, gUndo.RestoreLyr(0, 2));
  gLayers->IsLayout = 0;
  EXPECT_EQ(-1, gUndo.RestoreLyr(0, UNDO_REMOVED));  // not a layout
  // The layout flag is set back, so the last refusal can only come from the removed source file.
  gLayers->IsLayout = 1;
  std::filesystem::remove(l.SrcPath);
  EXPECT_EQ(-1, gUndo.RestoreLyr(0, UNDO_REMOVED));  // the source is gone
  EXPECT_EQ(gLayers->Count, 1);
}

}  // namespace
