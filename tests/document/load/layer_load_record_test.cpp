// A picture loaded with the layer record a layout or working layout stored for it: the record
// applies only to the picture it was made for, a changed picture is reported in a layout, and a
// record that cannot belong to any picture is refused.

#include <gtest/gtest.h>

#include "document/load/layer_load_test_env.h"

namespace {

class LoadRecord : public TLayerLoadTest {
 protected:
  void SetUp() override {
    TLayerLoadTest::SetUp();
    Path = HomeFile("stone.bmp");
    EXPECT_TRUE(WritePatternPicture(Path, 6, 5));
    Rec = RecordOf(Path, 32000, -48000);
  }
  // The picture is written again with another size.
  void ChangePicture() { ASSERT_TRUE(WritePatternPicture(Path, 7, 5)); }

  std::string Path;
  TLayoutLayer Rec;
};

TEST_F(LoadRecord, AnUnchangedPictureTakesTheWholeRecord) {
  for (const int layout : {0, LOAD_LAYOUT}) {
    SCOPED_TRACE(layout);
    const int slot = Load(Path, layout, &Rec);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ErrorId, 0);
    const TLayer& l = gLayers->GetLyr(slot);
    EXPECT_EQ(l.X, 32000);
    EXPECT_EQ(l.Y, -48000);
    EXPECT_TRUE(l.IsVisible());
    EXPECT_EQ(l.CellMode, 3);
    EXPECT_EQ(l.Material.NameStr(), "recorded");
    EXPECT_EQ(l.MaterialIndex, -2);
    // A layout member's view starts afresh; a single picture's comes back.
    EXPECT_EQ(l.ViewZoom, layout ? 100 : 300);
    EXPECT_EQ(l.ViewScrollX, layout ? 0 : 7);
    EXPECT_EQ(l.ViewScrollY, layout ? 0 : 9);
    EXPECT_TRUE(Ui.Shown().empty());
    gLayers->DeleteLyrAt(gLayers->GetLyrPos(slot), false);
  }
}

TEST_F(LoadRecord, AChangedSinglePictureTakesOnlyTheRecordedPosition) {
  ChangePicture();
  const int slot = Load(Path, 0, &Rec);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(ErrorId, 0);
  const TLayer& l = gLayers->GetLyr(slot);
  EXPECT_EQ(l.X, 32000);
  EXPECT_EQ(l.Y, -48000);
  EXPECT_EQ(l.Material.NameStr(), "table current");
  EXPECT_EQ(l.MaterialIndex, 1);
  EXPECT_EQ(l.ViewZoom, 100);
  EXPECT_NE(l.CellMode, 3);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(LoadRecord, AChangedLayoutPictureIsReportedAndKeepsTheDefaults) {
  ChangePicture();
  Ui.Answer(IDOK);
  const int slot = Load(Path, LOAD_LAYOUT, &Rec);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(ErrorId, 0);
  const TLayer& l = gLayers->GetLyr(slot);
  EXPECT_EQ(l.X, 0);
  EXPECT_EQ(l.Y, 0);
  EXPECT_EQ(l.Material.NameStr(), "table current");
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Image file has changed\n(" + Path + ")");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
}

TEST_F(LoadRecord, TheSourceSizeAloneTellsAChangeToo) {
  ++Rec.SrcSize;
  const int slot = Load(Path, 0, &Rec);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gLayers->GetLyr(slot).Material.NameStr(), "table current");
  EXPECT_EQ(gLayers->GetLyr(slot).X, 32000);
}

// Records no picture can have: a layout member fails with 262, a single picture ignores them.
TEST_F(LoadRecord, ImpossibleRecordsFailALayoutMemberAndAreIgnoredAlone) {
  struct Case {
    const char* what;
    void (*spoil)(TLayoutLayer&);
  } cases[] = {
      {"width 0", [](TLayoutLayer& r) { r.Width = 0; }},
      {"width above 500000", [](TLayoutLayer& r) { r.Width = 500001; }},
      {"height 0", [](TLayoutLayer& r) { r.Height = 0; }},
      {"height negative", [](TLayoutLayer& r) { r.Height = -5; }},
      {"x beyond 40000000", [](TLayoutLayer& r) { r.X = 40000001; }},
      {"y below -40000000", [](TLayoutLayer& r) { r.Y = -40000001; }},
      {"source below 1078 bytes", [](TLayoutLayer& r) { r.SrcSize = 1077; }},
      {"source size unknown", [](TLayoutLayer& r) { r.SrcSize = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayoutLayer rec = Rec;
    c.spoil(rec);
    EXPECT_EQ(Load(Path, LOAD_LAYOUT, &rec), -1);
    EXPECT_EQ(ErrorId, 262);
    EXPECT_EQ(gLayers->Count, 0);
    const int slot = Load(Path, 0, &rec);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ErrorId, 0);
    EXPECT_EQ(gLayers->GetLyr(slot).X, 0);
    EXPECT_FALSE(gLayers->GetLyr(slot).IsVisible());
    gLayers->DeleteLyrAt(gLayers->GetLyrPos(slot), false);
  }
  // The edges themselves are sound.
  TLayoutLayer edge = Rec;
  edge.X = 40000000;
  edge.Y = -40000000;
  const int slot = Load(Path, LOAD_LAYOUT, &edge);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gLayers->GetLyr(slot).X, 40000000);
}

TEST_F(LoadRecord, AMaterialOfAnotherKindFailsALayoutMemberOnly) {
  TLayoutLayer rec = Rec;
  rec.Material = PackLayoutMaterial(MakeTestMaterial(MT_VECTOR, "cut"));
  EXPECT_EQ(Load(Path, LOAD_LAYOUT, &rec), -1);
  EXPECT_EQ(ErrorId, 262);
  EXPECT_EQ(gLayers->Count, 0);
  const int slot = Load(Path, 0, &rec);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gLayers->GetLyr(slot).Material.NameStr(), "table current");
}

TEST_F(LoadRecord, ARecordMadeForLaserKeepsTheCurrentMaterialOnImpact) {
  TLayoutLayer rec = Rec;
  rec.Flags |= LF_LASER;
  const int slot = Load(Path, LOAD_LAYOUT, &rec);
  ASSERT_GE(slot, 0);
  const TLayer& l = gLayers->GetLyr(slot);
  EXPECT_EQ(l.Material.NameStr(), "table current");
  EXPECT_EQ(l.X, 32000);
}

TEST_F(LoadRecord, NoMaterialFlagTakesTheTablesCurrentMaterial) {
  const int slot = Load(Path, LOAD_LAYOUT | LOAD_NO_MATERIAL, &Rec);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(gLayers->GetLyr(slot).Material.NameStr(), "table current");
  EXPECT_EQ(gLayers->GetLyr(slot).MaterialIndex, 1);
  EXPECT_EQ(gLayers->GetLyr(slot).X, 32000);
}

TEST_F(LoadRecord, ARepeatPassOfALayoutReadsNoFile) {
  TLayoutLayer rec = Rec;
  rec.Flags |= LF_REPEAT;
  const std::string picture = Path;
  const int builds = WorkingPictureBuilds();
  std::unique_ptr<TImgFile> none;
  const int slot =
      LoadLyrFile(LOAD_LAYOUT | LOAD_ADD, 4, none, &rec, &picture, nullptr, ErrorId, &Cancelled);
  ASSERT_EQ(slot, 4);
  EXPECT_EQ(ErrorId, 0);
  const TLayer& l = gLayers->GetLyr(4);
  EXPECT_TRUE(l.IsRepeat());
  EXPECT_FALSE(l.Img.IsMapped());
  EXPECT_EQ(l.SrcPath, Path);
  EXPECT_EQ(l.Material.NameStr(), "recorded");
  EXPECT_EQ(l.CellMode, 3);
  EXPECT_EQ(WorkingPictureBuilds(), builds);
  EXPECT_TRUE(Ui.FileDialogs().empty());
}

TEST_F(LoadRecord, ARepeatPassRecordOutsideALayoutIsAnOrdinaryRecord) {
  TLayoutLayer rec = Rec;
  rec.Flags |= LF_REPEAT;
  const int slot = Load(Path, 0, &rec);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(ErrorId, 0);
  const TLayer& l = gLayers->GetLyr(slot);
  EXPECT_FALSE(l.IsRepeat());
  EXPECT_TRUE(l.Img.IsMapped());
  EXPECT_EQ(l.X, 32000);
}

}  // namespace
