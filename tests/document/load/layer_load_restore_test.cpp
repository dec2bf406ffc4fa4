// Loading a layer again from an undo snapshot: the slot is the record's, the picture, drawing
// and mask come from the slot's undo files, and the record applies whatever the source says.

#include <gtest/gtest.h>

#include "document/layers/layer_pictures.h"
#include "document/load/layer_load_test_env.h"
#include "document/vectors/kvx_file.h"

namespace {

class LoadRestore : public TLayerLoadTest {
 protected:
  // Restores the record at the display position; the slot or -1.
  int Restore(const std::string& source, const TLayoutLayer& rec, int pos, int flags = 0,
              const std::string* mask = nullptr) {
    std::unique_ptr<TImgFile> file = TImgFile::Open(source, false);
    EXPECT_TRUE(file);
    return LoadLyrFile(LOAD_RESTORE | LOAD_LAYOUT | LOAD_ADD | flags, pos, file, &rec, &source,
                       mask, ErrorId, &Cancelled);
  }
};

TEST_F(LoadRestore, ThePictureComesFromTheSlotsUndoFile) {
  AddPicture("below.bmp", 4, 3);
  const std::string source = HomeFile("stone.bmp");
  ASSERT_TRUE(WriteUniformPicture(source, 6, 5, 10));
  TLayoutLayer rec = RecordOf(source, 48000, 16000);
  rec.Slot = 7;
  // The source changed since: restoring does not look at it.
  ASSERT_TRUE(WriteUniformPicture(source, 9, 9, 10));
  ASSERT_TRUE(WriteUniformPicture(GetUndoSlot(7).UndoImgPath, 6, 5, 222));

  ASSERT_EQ(Restore(source, rec, 0), 7);
  EXPECT_EQ(ErrorId, 0);
  const TLayer& l = gLayers->GetLyr(7);
  EXPECT_EQ(gLayers->GetLyrPos(7), 0);
  EXPECT_EQ(gLayers->Count, 2);
  EXPECT_EQ(l.Img.Width, 6);
  EXPECT_EQ(l.Img.GetPixel(0), 222);
  EXPECT_EQ(l.X, 48000);
  EXPECT_EQ(l.Material.NameStr(), "recorded");
  EXPECT_EQ(l.SrcPath, source);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(LoadRestore, TheMaskComesBackFromTheUndoMaskFile) {
  const std::string source = HomeFile("stone.bmp");
  ASSERT_TRUE(WriteUniformPicture(source, 6, 5, 200));
  TLayoutLayer rec = RecordOf(source, 0, 0);
  rec.Slot = 3;
  rec.MaskOn = 1;
  rec.MaskInverted = 1;
  ASSERT_TRUE(WriteUniformPicture(GetUndoSlot(3).UndoImgPath, 6, 5, 200));
  ASSERT_TRUE(WriteUniformPicture(GetUndoSlot(3).UndoMaskPath, 6, 5, 77));
  const std::string mask = HomeFile("stone_mask.bmp");
  ASSERT_EQ(Restore(source, rec, 0, 0, &mask), 3);
  const TLayer& l = gLayers->GetLyr(3);
  ASSERT_TRUE(l.Mask.IsMapped());
  EXPECT_EQ(l.Mask.GetPixel(0), 77);
  EXPECT_EQ(l.MaskSrcPath, mask);
  EXPECT_EQ(l.MaskState.IsMaskOn, 1);
  EXPECT_EQ(l.MaskState.MaskMode, 1);
}

TEST_F(LoadRestore, ADrawingComesFromTheSlotsUndoFile) {
  const std::string source = HomeFile("cut.kvx");
  TVecPath kept;
  kept.points = {{0, 0}, {5, 5}};
  kept.types = {0, 1};
  ASSERT_EQ(SaveVecPath(&kept, GetUndoSlot(2).UndoImgPath), 1);
  TVecPath now;
  now.points = {{0, 0}, {1, 1}, {2, 0}};
  now.types = {0, 1, 1};
  ASSERT_EQ(SaveVecPath(&now, source), 1);
  TLayoutLayer rec;
  rec.Flags = LF_USED | LF_VECTOR;
  rec.Slot = 2;
  rec.X = 800;
  rec.ListTop = 4;
  ASSERT_EQ(Restore(source, rec, 0, LOAD_VECTOR | LOAD_NO_MATERIAL), 2);
  const TLayer& l = gLayers->GetLyr(2);
  ASSERT_TRUE(l.VecPath);
  EXPECT_EQ(l.VecPath->points.size(), 2u);
  EXPECT_EQ(l.X, 800);
  EXPECT_EQ(l.VecView.Top, 4);
}

TEST_F(LoadRestore, ASlotInUseOrOutOfRangeCannotBeRestored) {
  TLayer& used = AddPicture("below.bmp", 4, 3);
  const std::string source = used.SrcPath;
  TLayoutLayer rec;
  rec.Flags = LF_USED | LF_RASTER;
  for (const int slot : {used.Slot, -1, MAX_N_LAYERS}) {
    SCOPED_TRACE(slot);
    rec.Slot = slot;
    EXPECT_EQ(Restore(source, rec, 0), -1);
    EXPECT_EQ(ErrorId, 661);
    EXPECT_EQ(gLayers->Count, 1);
  }
  // The undo file is missing: the working copy cannot be made.
  rec = RecordOf(source, 0, 0);
  rec.Slot = 9;
  EXPECT_EQ(Restore(source, rec, 0), -1);
  EXPECT_EQ(ErrorId, 270);
  EXPECT_EQ(gLayers->Count, 1);
  EXPECT_FALSE(gLayers->GetLyr(9).IsUsed());
}

TEST_F(LoadRestore, APositionBeyondTheTableIsRefused) {
  const std::string source = HomeFile("stone.bmp");
  ASSERT_TRUE(WriteUniformPicture(source, 6, 5, 10));
  TLayoutLayer rec = RecordOf(source, 0, 0);
  rec.Slot = 5;
  ASSERT_TRUE(WriteUniformPicture(GetUndoSlot(5).UndoImgPath, 6, 5, 10));
  EXPECT_EQ(Restore(source, rec, 1), -1);
  EXPECT_EQ(ErrorId, 661);
  EXPECT_EQ(gLayers->Count, 0);
  EXPECT_FALSE(gLayers->GetLyr(5).IsUsed());
}

}  // namespace
