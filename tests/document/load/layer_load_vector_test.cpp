// Loading the program's own vector file into a layer, with and without the record stored for it.

#include <gtest/gtest.h>

#include "document/load/layer_load_test_env.h"
#include "document/vectors/kvx_file.h"
#include "support/file_contents.h"

namespace {

class LoadVector : public TLayerLoadTest {
 protected:
  void SetUp() override {
    TLayerLoadTest::SetUp();
    Path = HomeFile("cut.kvx");
    TVecPath path;
    path.points = {{0, 0}, {12.5f, 3}, {4, 9.75f}};
    path.types = {0, 1, 1};
    EXPECT_EQ(SaveVecPath(&path, Path), 1);
  }
  std::string Path;
};

TEST_F(LoadVector, AKvxFileBecomesAVectorLayerWithItsBounds) {
  Materials.VectorCur = 0;
  const int slot = Load(Path, LOAD_VECTOR);
  ASSERT_GE(slot, 0);
  const TLayer& l = gLayers->GetLyr(slot);
  EXPECT_TRUE(l.IsVector());
  EXPECT_EQ(l.Name, "cut");
  ASSERT_TRUE(l.VecPath);
  EXPECT_EQ(l.VecPath->points.size(), 3u);
  EXPECT_FLOAT_EQ(l.VecW, 12.5f);
  EXPECT_FLOAT_EQ(l.VecH, 9.75f);
  EXPECT_EQ(l.Material.NameStr(), "table cut");
  EXPECT_TRUE(Materials.ActiveVector);
  EXPECT_EQ(WorkingPictureBuilds(), 0);
}

TEST_F(LoadVector, MalformedVectorFilesAreRefusedWith306) {
  const std::vector<std::vector<uint8_t>> files = {
      {},
      {3, 0, 0},
      {1, 0, 0, 0, 0, 0, 0, 0},                    // a point cut short
      {0xff, 0xff, 0xff, 0xff},                    // a negative count
      {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // fewer bytes than two points
  };
  for (const auto& bytes : files) {
    SCOPED_TRACE(bytes.size());
    ASSERT_TRUE(WriteBytes(Path, bytes));
    EXPECT_EQ(Load(Path, LOAD_VECTOR), -1);
    EXPECT_EQ(ErrorId, 306);
    EXPECT_EQ(gLayers->Count, 0);
  }
}

TEST_F(LoadVector, TheRecordAppliesOnlyToTheSameDrawing) {
  const int first = Load(Path, LOAD_VECTOR);
  ASSERT_GE(first, 0);
  TLayer& l = gLayers->GetLyr(first);
  l.X = 16000;
  l.Y = 32000;
  l.Flags |= LF_VISIBLE;
  l.Material = SoundMaterial(true, "recorded cut");
  l.VecView.Top = 6;
  l.Color = 0x00ff00;
  TLayoutLayer rec;
  LyrToLayoutRecord(rec, l, nullptr, -1, false);
  gLayers->DeleteLyrAt(gLayers->GetLyrPos(first), false);

  int slot = Load(Path, LOAD_VECTOR | LOAD_LAYOUT, &rec);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gLayers->GetLyr(slot).X, 16000);
  EXPECT_EQ(gLayers->GetLyr(slot).VecView.Top, 6);
  EXPECT_EQ(gLayers->GetLyr(slot).Material.NameStr(), "recorded cut");
  EXPECT_TRUE(gLayers->GetLyr(slot).IsVisible());
  gLayers->DeleteLyrAt(gLayers->GetLyrPos(slot), false);

  // One point more: the drawing changed, which a layout reports.
  TVecPath changed;
  changed.points = {{0, 0}, {12.5f, 3}, {4, 9.75f}, {1, 1}};
  changed.types = {0, 1, 1, 1};
  ASSERT_EQ(SaveVecPath(&changed, Path), 1);
  Ui.Answer(IDOK);
  slot = Load(Path, LOAD_VECTOR | LOAD_LAYOUT, &rec);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gLayers->GetLyr(slot).X, 0);
  EXPECT_EQ(gLayers->GetLyr(slot).Material.NameStr(), "table cut");
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Image file has changed\n(" + Path + ")");
}

}  // namespace
