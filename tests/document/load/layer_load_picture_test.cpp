// Loading a picture file into a layer: the size test, the checks of the picture, and a failed
// load that leaves the table and the material table as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "document/load/layer_load_test_env.h"
#include "support/bmp_bytes.h"
#include "support/file_contents.h"

namespace {

class LoadPicture : public TLayerLoadTest {};

TEST_F(LoadPicture, ASingleGreyBmpBecomesALayerAtTheEnd) {
  AddPicture("below.bmp", 4, 3);
  const std::string path = HomeFile("stone.bmp");
  ASSERT_TRUE(WritePatternPicture(path, 6, 5));
  const int slot = Load(path, 0);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(ErrorId, 0);
  EXPECT_FALSE(Cancelled);
  EXPECT_EQ(gLayers->Count, 2);
  EXPECT_EQ(gLayers->GetLyrPos(slot), 1);
  const TLayer& l = gLayers->GetLyr(slot);
  EXPECT_EQ(l.Flags & (LF_USED | LF_RASTER | LF_LOADING | LF_PLACEHOLDER), LF_USED | LF_RASTER);
  EXPECT_EQ(l.Name, "stone");
  EXPECT_EQ(l.SrcPath, path);
  ASSERT_TRUE(l.Img.IsMapped());
  EXPECT_EQ(l.Img.Width, 6);
  EXPECT_EQ(l.Img.Height, 5);
  EXPECT_EQ(l.Img.GetPixel(2 * l.Img.Stride + 3), PatternPixel(2, 3));
  // The user's file is copied, never used as the working file.
  EXPECT_NE(l.ImgPath, path);
  // Without a record the layer takes the table's current material.
  EXPECT_EQ(l.MaterialIndex, 1);
  EXPECT_EQ(l.Material.NameStr(), "table current");
  // The dot material gives the layer its working picture, here a plain copy of the picture.
  EXPECT_EQ(WorkingPictureBuilds(), 1);
  ASSERT_TRUE(l.WorkImg.IsMapped());
  EXPECT_EQ(l.WorkImg.Width, 6);
  EXPECT_EQ(l.WorkImg.Height, 5);
  EXPECT_EQ(l.WorkImg.GetPixel(2 * l.WorkImg.Stride + 3), PatternPixel(2, 3));
  EXPECT_EQ(View2D.HeaderSlots, std::vector<int>{slot});
  EXPECT_TRUE(Ui.Shown().empty());
}

// Files refused by what their bytes say, with the message each gets.
TEST_F(LoadPicture, RefusedFilesGiveTheirMessageAndLeaveNothingBehind) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int errorId;
  };
  TBmpLayout colour;
  colour.BitCount = 24;
  colour.PaletteEntries = 0;
  colour.Width = 40;
  colour.Height = 20;
  // An 8-bit picture of header and palette alone, 1078 bytes: its rows are run-length coded,
  // so that the file is sound without any, and only the compression refuses it.
  TBmpLayout headerOnly;
  headerOnly.Compression = 1;
  headerOnly.Height = 0;
  std::vector<uint8_t> exact = MakeBmp(headerOnly);
  PutLe(exact, 22, 3, 4);
  TBmpLayout wrongPalette;
  std::vector<uint8_t> tinted = MakeBmp(wrongPalette);
  tinted[54 + 4 * 9 + 2] = 200;  // entry 9 turns red
  std::vector<uint8_t> truncated = MakeBmp(TBmpLayout{.Width = 100, .Height = 100});
  truncated.resize(truncated.size() - 1);
  TBmpLayout wide{.Width = 30001, .Height = 1};
  std::vector<uint8_t> garbage(2000, 0x5a);
  const Case cases[] = {
      {"1077 bytes", std::vector<uint8_t>(exact.begin(), exact.end() - 1), 442},
      {"1078 bytes pass the size test", exact, 807},
      {"24-bit", MakeBmp(colour), 806},
      {"colour palette", tinted, 808},
      {"wider than 30000", MakeBmp(wide), 357},
      {"last row cut short", truncated, 442},
      {"no BMP at all", garbage, 442},
      {"empty", {}, 442},
  };
  ASSERT_EQ(exact.size(), 1078u);
  AddPicture("below.bmp", 4, 3);
  Materials.ActiveVector = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = HomeFile("refused.bmp");
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    const int slot = FreeSlot();
    EXPECT_EQ(Load(path, 0), -1);
    EXPECT_EQ(ErrorId, c.errorId);
    EXPECT_EQ(gLayers->Count, 1);
    EXPECT_FALSE(gLayers->GetLyr(slot).IsUsed());
    EXPECT_EQ(gLayers->GetLyr(slot).Flags, 0u);
    EXPECT_FALSE(std::filesystem::exists(gLayers->GetLyr(slot).ImgPath));
    // The material table follows the current layer again.
    EXPECT_FALSE(Materials.ActiveVector);
    Materials.ActiveVector = true;
  }
  EXPECT_EQ(WorkingPictureBuilds(), 0);
}

TEST_F(LoadPicture, AFailedLoadInAnEmptyTableGivesTheMaterialTableBack) {
  const std::string path = HomeFile("short.bmp");
  ASSERT_TRUE(WriteBytes(path, std::vector<uint8_t>(100, 'B')));
  for (const bool vector : {false, true}) {
    Materials.ActiveVector = vector;
    EXPECT_EQ(Load(path, 0), -1);
    EXPECT_EQ(ErrorId, 442);
    EXPECT_EQ(Materials.ActiveVector, vector);
    EXPECT_EQ(gLayers->Count, 0);
  }
}

TEST_F(LoadPicture, TopDownRowsAreTakenOnlyWhenTheUserAgrees) {
  const std::string path = HomeFile("topdown.bmp");
  ASSERT_TRUE(WriteBytes(path, MakeBmp(TBmpLayout{.Width = 8, .Height = -4})));
  Ui.Answer(IDNO);
  EXPECT_EQ(Load(path, 0), -1);
  EXPECT_EQ(ErrorId, 0);  // the user has answered, nothing more to show
  EXPECT_EQ(gLayers->Count, 0);
  Ui.Answer(IDYES);
  EXPECT_GE(Load(path, 0), 0);
  EXPECT_EQ(Ui.Shown().size(), 2u);
}

TEST_F(LoadPicture, TheWorkingPictureBuildFailsOrIsStopped) {
  const std::string path = HomeFile("stone.bmp");
  ASSERT_TRUE(WritePatternPicture(path, 6, 5));
  THtScreen& ht = Materials.Raster[1].Halftone;
  // A screen tile of a size the screen does not take fails the build without a message.
  ht.IsGreenNoise = 1;
  ht.MaskSize = 50;
  EXPECT_EQ(Load(path, 0), -1);
  EXPECT_EQ(ErrorId, 261);
  EXPECT_FALSE(Cancelled);
  EXPECT_EQ(gLayers->Count, 0);
  EXPECT_TRUE(Ui.Shown().empty());
  // Escape at the halftone's first poll stops it.
  ht.Init(HT_PRESET_DEFAULT_RASTER);
  Ui.PressEscape();
  EXPECT_EQ(Load(path, 0), -1);
  EXPECT_EQ(ErrorId, 0);
  EXPECT_TRUE(Cancelled);
  EXPECT_EQ(gLayers->Count, 0);
  const std::vector<std::string> texts = Ui.StatusTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Making bitmap image, please wait or press ESC to cancel."),
            texts.end());
  EXPECT_EQ(WorkingPictureBuilds(), 2);
}

TEST_F(LoadPicture, ASlotInUseOrAFullTableRefusesTheNewLayer) {
  const std::string path = HomeFile("stone.bmp");
  ASSERT_TRUE(WritePatternPicture(path, 6, 5));
  TLayer& used = AddPicture("below.bmp", 4, 3);
  std::unique_ptr<TImgFile> file = TImgFile::Open(path, false);
  EXPECT_EQ(LoadLyrFile(LOAD_ADD, used.Slot, file, nullptr, nullptr, nullptr, ErrorId, nullptr),
            -1);
  EXPECT_EQ(ErrorId, 661);
  EXPECT_EQ(LoadLyrFile(LOAD_ADD, MAX_N_LAYERS, file, nullptr, nullptr, nullptr, ErrorId, nullptr),
            -1);
  EXPECT_EQ(ErrorId, 661);
  // Without LOAD_ADD the slot must be a listed layer already, loaded anew.
  EXPECT_EQ(LoadLyrFile(0, used.Slot + 1, file, nullptr, nullptr, nullptr, ErrorId, nullptr), -1);
  EXPECT_EQ(ErrorId, 661);
  EXPECT_EQ(LoadLyrFile(0, used.Slot, file, nullptr, nullptr, nullptr, ErrorId, nullptr),
            used.Slot);
  EXPECT_EQ(used.Img.Width, 6);
  EXPECT_EQ(gLayers->Count, 1);
}

TEST_F(LoadPicture, WithoutAFileTheUserChoosesOne) {
  const std::string path = HomeFile("chosen.bmp");
  ASSERT_TRUE(WritePatternPicture(path, 6, 5));
  std::unique_ptr<TImgFile> none;
  Ui.ChooseFile(path);
  const int slot = LoadLyrFile(LOAD_ADD, 2, none, nullptr, nullptr, nullptr, ErrorId, &Cancelled);
  ASSERT_EQ(slot, 2);
  EXPECT_FALSE(none);  // the file opened here is closed again
  EXPECT_EQ(gLayers->GetLyr(2).SrcPath, path);
  EXPECT_TRUE(gLayers->GetLyr(2).IsRaster());

  Ui.ChooseFile("");
  EXPECT_EQ(LoadLyrFile(LOAD_ADD, 3, none, nullptr, nullptr, nullptr, ErrorId, &Cancelled), -1);
  EXPECT_TRUE(Cancelled);
  EXPECT_EQ(ErrorId, 0);
  EXPECT_EQ(gLayers->Count, 1);
  EXPECT_EQ(gLayers->GetLyr(3).Flags, 0u);
}

}  // namespace
