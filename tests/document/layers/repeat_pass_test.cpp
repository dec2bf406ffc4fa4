/*
 * Checks how a layer flagged LF_REPEAT borrows the pictures, mask, drawing and paths of a base
 * layer while it keeps its own material and mask switches. The tests build layers through the
 * fixture and join them with LinkRepeatPass, or with LinkRepeatPasses for a whole table;
 * ShareBaseMask, CopyLyrToRepeatPasses, TakeBaseData and DeleteRepeatPasses then act on that link.
 * BaseSlot carries the link: a pass holds the slot of its base, and a base with passes holds its
 * own slot. The layers live in the global table gLayers, and sharing is proved by comparing pixel
 * pointers, not picture contents.
 */
#include "document/layers/repeat_pass.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/options/options_record.h"
#include "document/fake_document_services.h"
#include "document/layer_test_env.h"
#include "document/layers/undo_slot.h"
#include "support/fake_main_frame.h"
#include "support/picture_files.h"

namespace {

class RepeatPass : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    // Gives the undo slots their file paths. Paths left empty would compare equal between a pass
    // and its base even if linking shared nothing.
    InitUndoSlotNames();
  }
  // The picture is written first because Open needs the file to exist. A failed ASSERT leaves only
  // this helper, not the test that called it.
  void MapPicture(TImgBuf& buf, const std::string& path) {
    ASSERT_TRUE(WritePatternPicture(path, 4, 3));
    auto file = TImgFile::Open(path, true);
    ASSERT_TRUE(buf.AttachFile(file));
  }
  // A raster base layer with its picture, working picture and mask mapped in its own working
  // files, the pictures linked to the mask.
  TLayer& MakeRasterBase() {
    // The tests hold this reference while they add more layers, so they rely on the table not
    // moving the layers it already has.
    TLayer& b = gLayers->GetLyr(AddLayers(1, LF_RASTER)[0]);
    b.SrcPath = "/pics/plate__Top_logo.bmp";
    b.Name = "Top-logo";
    b.MaskSrcPath = "/pics/plate__Top_logo_mask.bmp";
    b.X = 16000;
    b.Y = 32000;
    b.Material = MakeTestMaterial(MT_DOT, "base");
    MapPicture(b.Img, b.ImgPath);
    MapPicture(b.WorkImg, b.WorkImgPath);
    MapPicture(b.Mask, b.MaskPath);
    // SetMask keeps both addresses: the mask buffer as MaskBuf and the switches as MaskOwner. Both
    // pictures of the layer therefore follow one mask and one state.
    b.Img.SetMask(&b.Mask, &b.MaskState);
    b.WorkImg.SetMask(&b.Mask, &b.MaskState);
    return b;
  }
  // The new layer only carries the flag; it borrows nothing until it is linked. The kind should
  // match that of the base, so the vector test passes LF_VECTOR.
  TLayer& NewPass(uint32_t kind = LF_RASTER) {
    return gLayers->GetLyr(AddLayers(1, kind | LF_REPEAT)[0]);
  }

  TFakeDocumentServices Files;
};

// The two arguments have separate roles: the base supplies pictures, paths, name and position, the
// optional source supplies material, mask switches, cell mode and contrast.
TEST_F(RepeatPass, RasterPassSharesTheBasePicturesAndTakesTheMaterialSource) {
  TLayer& base = MakeRasterBase();
  TLayer& src = gLayers->GetLyr(AddLayers(1)[0]);
  src.Material = MakeTestMaterial(MT_AMPLITUDE, "second pass");
  src.MaterialIndex = 3;
  // This path is what makes the source count as having a mask, so that its MaskState is taken. The
  // path itself is not taken: the pass ends up with that of the base.
  src.MaskSrcPath = "/pics/m.bmp";
  src.MaskState = {1, 1};
  src.CellMode = 0;
  src.Contrast = 7;
  TLayer& pass = NewPass();
  const std::string ownPicture = pass.ImgPath;
  // Cleared so that the bit found for the pass at the end must have been set by the linking.
  gLayers->PreviewChangedMask = 0;

  pass.LinkRepeatPass(base, &src);

  EXPECT_EQ(pass.BaseSlot, base.Slot);
  EXPECT_EQ(base.BaseSlot, base.Slot);
  EXPECT_EQ(pass.SrcPath, base.SrcPath);
  EXPECT_EQ(pass.Name, "Top-logo");
  EXPECT_EQ(pass.X, 16000);
  EXPECT_EQ(pass.Y, 32000);
  // The pass keeps its own picture path although its Img shows the base's pixels, while the
  // working picture and mask paths become those of the base.
  EXPECT_EQ(pass.ImgPath, ownPicture);
  EXPECT_EQ(pass.WorkImgPath, base.WorkImgPath);
  EXPECT_EQ(pass.MaskPath, base.MaskPath);
  EXPECT_EQ(pass.CellMaskPath, base.CellMaskPath);
  EXPECT_EQ(pass.MaskSrcPath, base.MaskSrcPath);
  EXPECT_EQ(GetUndoSlot(pass.Slot).UndoImgPath, GetUndoSlot(base.Slot).UndoImgPath);
  EXPECT_EQ(GetUndoSlot(pass.Slot).UndoMaskPath, GetUndoSlot(base.Slot).UndoMaskPath);
  for (const auto& [own, from] : {std::pair{&pass.Img, &base.Img},
                                  {&pass.WorkImg, &base.WorkImg},
                                  {&pass.Mask, &base.Mask}}) {
    // A shared buffer borrows the pixel pointer and holds no file of its own, so the mapping stays
    // with the base.
    EXPECT_TRUE(own->IsShared);
    EXPECT_FALSE(own->File);
    EXPECT_EQ(own->Pixels, from->Pixels);
  }
  EXPECT_EQ(pass.Img.MaskBuf, &base.Mask);
  // The mask pixels are common but the switches are not: with its own MaskState as owner, a pass
  // can show the mask differently from its base.
  EXPECT_EQ(pass.Img.MaskOwner, &pass.MaskState);
  EXPECT_EQ(pass.WorkImg.MaskOwner, &pass.MaskState);
  EXPECT_EQ(base.Img.MaskOwner, &base.MaskState);
  EXPECT_EQ(pass.Material.NameStr(), "second pass");
  EXPECT_EQ(pass.MaterialIndex, 3);
  EXPECT_EQ(pass.MaskState.IsMaskOn, 1);
  EXPECT_EQ(pass.MaskState.MaskMode, 1);
  EXPECT_EQ(pass.CellMode, 0);
  EXPECT_EQ(pass.Contrast, 7);
  EXPECT_TRUE(gLayers->PreviewChangedMask & (1u << pass.Slot));
  // Checked before the byte is read, because -1 shifted and masked would give 255 and not a slot.
  EXPECT_NE(gLayers->DrawKeys[static_cast<size_t>(pass.Slot)], -1);
  // Bits 8 to 15 of the draw key hold the slot of the base, so a key of 0x0200 would name slot 2.
  EXPECT_EQ(gLayers->DrawKeys[static_cast<size_t>(pass.Slot)] >> 8 & 0xff, base.Slot);
}

TEST_F(RepeatPass, MaskSettingsComeOnlyFromASourceWithAMask) {
  TLayer& base = MakeRasterBase();
  TLayer& src = gLayers->GetLyr(AddLayers(1)[0]);
  // The mask is switched on here but no mask file is named, so linking leaves the mask of the pass
  // off.
  src.MaskState = {1, 1};
  TLayer& pass = NewPass();
  pass.LinkRepeatPass(base, &src);
  EXPECT_EQ(pass.MaskState.IsMaskOn, 0);
}

TEST_F(RepeatPass, DeletingThePassLeavesTheBaseFilesAndMappings) {
  TLayer& base = MakeRasterBase();
  TLayer& pass = NewPass();
  pass.LinkRepeatPass(base, nullptr);
  // DeleteLyrAt takes a position and returns the slot it freed. After linking, WorkImgPath and
  // MaskPath of the pass name the base's files, so a deletion that removed files by path would
  // destroy them.
  ASSERT_EQ(gLayers->DeleteLyrAt(gLayers->GetLyrPos(pass.Slot), true), pass.Slot);
  EXPECT_TRUE(base.Img.IsAttached());
  EXPECT_TRUE(base.Mask.IsAttached());
  EXPECT_TRUE(std::filesystem::exists(base.ImgPath));
  EXPECT_TRUE(std::filesystem::exists(base.WorkImgPath));
  EXPECT_TRUE(std::filesystem::exists(base.MaskPath));
  EXPECT_EQ(base.BaseSlot, -1);  // its last pass went
}

TEST_F(RepeatPass, LinkingToAPassLinksToItsBase) {
  TLayer& base = MakeRasterBase();
  TLayer& first = NewPass();
  first.LinkRepeatPass(base, nullptr);
  TLayer& second = NewPass();
  // Links do not chain: given a pass, LinkRepeatPass goes on to the base of that pass, so both
  // passes point straight at the layer that owns the pictures.
  second.LinkRepeatPass(first, nullptr);
  EXPECT_EQ(second.BaseSlot, base.Slot);
  EXPECT_EQ(second.Img.Pixels, base.Img.Pixels);
  EXPECT_EQ(base.BaseSlot, base.Slot);
}

TEST_F(RepeatPass, VectorPassSharesPathAndPreview) {
  TLayer& base = gLayers->GetLyr(AddLayers(1, LF_VECTOR)[0]);
  base.SrcPath = "/d/plate__Text.kvx";
  base.VecPath = std::make_shared<TVecPath>();
  base.VecX = 1.5f;
  base.VecY = 2.5f;
  base.VecW = 100.0f;
  base.VecH = 50.0f;
  base.PreviewScale = 0.25;
  base.Preview = std::make_shared<TLyrPreview>();
  TLayer& pass = NewPass(LF_VECTOR);
  pass.LinkRepeatPass(base, nullptr);
  // These are shared pointers, so equality means the same object and not an equal copy.
  EXPECT_EQ(pass.VecPath, base.VecPath);
  EXPECT_EQ(pass.Preview, base.Preview);
  EXPECT_EQ(pass.VecW, 100.0f);
  EXPECT_EQ(pass.VecH, 50.0f);
  EXPECT_EQ(pass.VecX, 1.5f);
  EXPECT_EQ(pass.PreviewScale, 0.25);
  // The test gives the base no name; Text is the part of plate__Text.kvx between the double
  // underscore and the extension.
  EXPECT_EQ(pass.Name, "Text");
  // Deleting the pass keeps the base's drawing and preview.
  gLayers->DeleteLyrAt(gLayers->GetLyrPos(pass.Slot), true);
  EXPECT_TRUE(base.VecPath);
  EXPECT_TRUE(base.Preview);
}

TEST_F(RepeatPass, ShareBaseMaskLinksThePicturesByMethod) {
  TLayer& base = MakeRasterBase();
  MapPicture(base.CellMask, base.CellMaskPath);
  for (const int method : {MT_DOT, MT_COMBINED}) {
    TLayer& pass = NewPass();
    pass.LinkRepeatPass(base, nullptr);
    pass.Material.MtMode = method;
    // Linking has already set a mask on the picture. It is cleared so that the links checked below
    // can only come from ShareBaseMask.
    pass.Img.SetMask(nullptr, nullptr);
    pass.ShareBaseMask(base);
    // The method of the pass itself decides: MT_COMBINED puts the cell mask on Img, MT_DOT the
    // plain mask. WorkImg takes the plain mask in both cases.
    EXPECT_EQ(pass.Img.MaskBuf, method == MT_COMBINED ? &base.CellMask : &base.Mask);
    EXPECT_EQ(pass.Img.MaskOwner, &pass.MaskState);
    EXPECT_EQ(pass.WorkImg.MaskBuf, &base.Mask);
    EXPECT_TRUE(pass.Mask.IsShared);
    EXPECT_TRUE(pass.CellMask.IsShared);
    EXPECT_EQ(pass.Mask.Pixels, base.Mask.Pixels);
    EXPECT_EQ(pass.MaskPath, base.MaskPath);
  }
  // Without a mapped mask the links go.
  TLayer& pass = NewPass();
  pass.LinkRepeatPass(base, nullptr);
  // Attaching no file unmaps the base's mask. The passes must drop their links too, or they would
  // go on pointing at pixels that are gone.
  base.Mask.AttachFile(nullptr);
  pass.ShareBaseMask(base);
  EXPECT_EQ(pass.Img.MaskBuf, nullptr);
  EXPECT_EQ(pass.WorkImg.MaskBuf, nullptr);
  EXPECT_FALSE(pass.Mask.IsMapped());
}

TEST_F(RepeatPass, ShareBaseMaskTakesThePicturesTheBaseMappedAgain) {
  // An edit maps the base's new picture, then its new mask, before the passes follow.
  TLayer& base = MakeRasterBase();
  TLayer& pass = NewPass();
  pass.LinkRepeatPass(base, nullptr);
  const std::string edited = base.ImgPath + ".new";
  // The size differs from the 4 x 3 of the first picture, so a width of 6 and a height of 5 prove
  // that the pass left the old mapping.
  ASSERT_TRUE(WritePatternPicture(edited, 6, 5));
  auto file = TImgFile::Open(edited, true);
  ASSERT_TRUE(base.Img.AttachFile(file));
  // The base's picture has no mask link at this moment, yet the pass gets one, because its link is
  // made from base.Mask and not copied from base.Img.
  base.Img.SetMask(nullptr, nullptr);

  pass.ShareBaseMask(base);
  EXPECT_EQ(pass.Img.Pixels, base.Img.Pixels);
  EXPECT_EQ(pass.Img.Width, 6);
  EXPECT_EQ(pass.Img.Height, 5);
  EXPECT_EQ(pass.Img.MaskBuf, &base.Mask);
  EXPECT_EQ(pass.WorkImg.Pixels, base.WorkImg.Pixels);
}

TEST_F(RepeatPass, CopyToPassesTakesTheChosenParts) {
  // Each row names the parts asked for and the groups expected to arrive. REPEAT_COPY_MATERIAL
  // brings step, halftone and submode with it, while each of those can also be copied alone.
  struct Case {
    uint32_t what;
    bool position, material, step, halftone, submode;
  } cases[] = {
      {0, false, false, false, false, false},
      {REPEAT_COPY_POSITION, true, false, false, false, false},
      {REPEAT_COPY_MATERIAL, false, true, true, true, true},
      {REPEAT_COPY_STEP, false, false, true, false, false},
      {REPEAT_COPY_HALFTONE, false, false, false, true, false},
      {REPEAT_COPY_SUBMODE, false, false, false, false, true},
      {0x1f, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    ResetLayers();
    TLayer& base = MakeRasterBase();
    TLayer& pass = NewPass();
    pass.LinkRepeatPass(base, nullptr);
    // The pass gets values unlike those set on the base below, so a match after the call means
    // that the part was copied.
    pass.Material = MakeTestMaterial(MT_DOT, "own");
    pass.Material.CpStep = 800;
    pass.X = pass.Y = 0;
    base.X = 48000;
    base.Y = 64000;
    base.SrcOfsX = 5;
    base.Material.CpStep = 1600;
    base.Material.Halftone.Method = 3;
    base.Material.AmpRaster = 2;
    base.MaterialIndex = 4;
    base.Name = "renamed";
    // The horizontal position kept in the undo slot belongs to the position group and travels with
    // X, Y and SrcOfsX.
    GetUndoSlot(base.Slot).X = 111;

    CopyLyrToRepeatPasses(base, c.what);

    // Name and picture follow the base in every case, even when no part is asked for.
    EXPECT_EQ(pass.Name, "renamed") << c.what;
    EXPECT_EQ(pass.Img.Pixels, base.Img.Pixels) << c.what;
    EXPECT_EQ(
        pass.X == 48000 && pass.Y == 64000 && pass.SrcOfsX == 5 && GetUndoSlot(pass.Slot).X == 111,
        c.position)
        << c.what;
    EXPECT_EQ(pass.Material.NameStr() == "base" && pass.MaterialIndex == 4, c.material) << c.what;
    EXPECT_EQ(pass.Material.CpStep == 1600, c.step) << c.what;
    EXPECT_EQ(pass.Material.Halftone.Method == 3, c.halftone) << c.what;
    EXPECT_EQ(pass.Material.AmpRaster == 2, c.submode) << c.what;
  }
}

TEST_F(RepeatPass, CopyToPassesFollowsAnUnknownWorkTimeAndDropsThePreview) {
  TLayer& base = MakeRasterBase();
  TLayer& pass = NewPass();
  pass.LinkRepeatPass(base, nullptr);
  TLayer& other = NewPass();
  other.LinkRepeatPass(base, nullptr);
  base.WorkTime = 5000;
  pass.WorkTime = other.WorkTime = 7000;
  CopyLyrToRepeatPasses(base, 0);
  // A known time is not handed on: the base has 5000 and the pass keeps 7000. Only the -1 set next
  // reaches both passes.
  EXPECT_EQ(pass.WorkTime, 7000);
  base.WorkTime = -1;
  pass.Preview = std::make_shared<TLyrPreview>();
  CopyLyrToRepeatPasses(base, REPEAT_COPY_PREVIEW);
  EXPECT_EQ(pass.WorkTime, -1);
  EXPECT_EQ(other.WorkTime, -1);
  EXPECT_FALSE(pass.Preview);
}

TEST_F(RepeatPass, CurrentPassTakesTheViewHeaderOutsideTheLayoutView) {
  TFakeMainFrame frame;
  XOptions.Mode = MD_ENGRAVE;
  TLayer& base = MakeRasterBase();
  TLayer& pass = NewPass();
  pass.LinkRepeatPass(base, nullptr);
  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(pass.Slot), true));
  frame.LayoutView = true;
  pass.TakeBaseData();
  // The pass is current, but in the layout view it leaves the header alone; the same call outside
  // that view puts its slot there.
  EXPECT_TRUE(View2D.HeaderSlots.empty());
  frame.LayoutView = false;
  pass.TakeBaseData();
  EXPECT_EQ(View2D.HeaderSlots, std::vector<int>{pass.Slot});
}

TEST_F(RepeatPass, LinkAfterLayoutLoadDeletesPassesWithoutABase) {
  TLayer& base = MakeRasterBase();
  TLayer& good = NewPass();
  // Only the letter case differs from the base's path, so the match has to ignore case.
  good.SrcPath = "/PICS/Plate__Top_Logo.BMP";
  TLayer& noPath = NewPass();
  TLayer& noBase = NewPass();
  noBase.SrcPath = "/pics/gone.bmp";
  TLayer& onlyPass = NewPass();
  onlyPass.SrcPath = "/pics/pass.bmp";
  // This pass and the one before share a path, but no ordinary layer has it. A pass cannot serve
  // as a base, so both are deleted.
  TLayer& passOfPass = NewPass();
  passOfPass.SrcPath = "/pics/pass.bmp";
  const int goodSlot = good.Slot;
  (void)noPath;

  // The first call deletes four passes and returns 0; the second finds only the linked one,
  // deletes nothing and returns 1.
  EXPECT_EQ(LinkRepeatPasses(), 0);
  EXPECT_EQ(Order(), (std::vector<int>{base.Slot, goodSlot}));
  EXPECT_EQ(good.BaseSlot, base.Slot);
  EXPECT_EQ(good.Img.Pixels, base.Img.Pixels);
  EXPECT_EQ(LinkRepeatPasses(), 1);
}

TEST_F(RepeatPass, LinkAfterLayoutLoadKeepsThePlaceholderWhenAllGo) {
  NewPass();
  NewPass();
  EXPECT_EQ(LinkRepeatPasses(), 0);
  // The table does not end up empty: once both passes are deleted, one placeholder layer remains.
  ASSERT_EQ(gLayers->Count, 1);
  EXPECT_TRUE(gLayers->GetLyrAt(0)->Flags & LF_PLACEHOLDER);
}

TEST_F(RepeatPass, DeletePassesKeepsEachInTheUndoRecord) {
  TLayer& base = MakeRasterBase();
  TLayer& other = gLayers->GetLyr(AddLayers(1)[0]);
  TLayer& p1 = NewPass();
  p1.LinkRepeatPass(base, nullptr);
  TLayer& p2 = NewPass();
  p2.LinkRepeatPass(base, nullptr);
  // The slots are noted before the deletion, since the layers they come from are gone when the
  // record is compared.
  const int s1 = p1.Slot, s2 = p2.Slot;
  EXPECT_EQ(DeleteRepeatPasses(s1), 0);  // a pass has none
  EXPECT_EQ(DeleteRepeatPasses(other.Slot), 0);
  EXPECT_EQ(DeleteRepeatPasses(29), 0);  // unused
  EXPECT_EQ(DeleteRepeatPasses(base.Slot), 2);
  EXPECT_EQ(Files.Removed, (std::vector<std::pair<int, int>>{{s1, 2}, {s2, 2}}));
  EXPECT_EQ(Order(), (std::vector<int>{base.Slot, other.Slot}));
  EXPECT_EQ(base.BaseSlot, -1);
}

}  // namespace
