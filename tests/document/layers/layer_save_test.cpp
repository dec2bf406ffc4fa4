/*
 * Checks saving a layer under a new file name. A raster layer copies its picture and an open mask
 * beside it, a vector layer writes its path, and a repeat pass writes nothing because its base
 * owns the picture. The layer takes the new source and name only after the files are written, so a
 * failure at any step tested here leaves its fields as they were, shows one kind of message and
 * returns 0. Failures are provoked with folders in the way, missing folders, write protection and
 * a full disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/texts/string_table.h"
#include "document/layers/layer_mask.h"
#include "document/layer_pictures_test_env.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/without_file_override.h"

namespace fs = std::filesystem;

namespace {

class LayerSave : public TLayerPictureTest {
 protected:
  TLayer& MakeNamedLayer() {
    // The source path and name are set by hand to values no save in these tests would produce, so
    // a changed or kept name is easy to tell.
    TLayer& l = MakeUniformLayer(4, 3, 100);
    l.SrcPath = HomeFile("old_name.bmp");
    l.Name = "old_name";
    return l;
  }
  // The message for the target; with the file that failed and the system's reason when a
  // write failed.
  void ExpectSaveError(const std::string& path, const std::string& failed = "",
                       const std::string& reason = "") {
    // An assertion rather than an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(Ui.Shown().empty());
    std::string text = "Can not save document\n(" + path + ")";
    if (!reason.empty())
      text += "\n\nThe file \"" + failed + "\" cannot be written: " + reason + ".";
    EXPECT_EQ(Ui.Shown().back().Text, text);
    EXPECT_EQ(Ui.Shown().back().Caption, "Error");
  }
};

TEST_F(LayerSave, RasterLayerCopiesItsPictureAndTakesTheNewSource) {
  TLayer& l = MakeNamedLayer();
  TLayer& pass = gLayers->GetLyr(AddLayers(1, LF_RASTER | LF_REPEAT)[0]);
  // Linked before the save, so that the check below shows the new source path reaching the passes
  // of the saved layer too.
  pass.LinkRepeatPass(l, nullptr);
  const std::string target = HomeFile("new_pic.bmp");
  ASSERT_EQ(l.SaveToFile(target), 1);
  EXPECT_EQ(ReadBytes(target), ReadBytes(l.ImgPath));
  EXPECT_EQ(l.SrcPath, target);
  EXPECT_EQ(l.Name, "new_pic");
  EXPECT_EQ(pass.SrcPath, target);
  EXPECT_TRUE(Ui.Shown().empty());
  // Saving over the same file again works too.
  EXPECT_EQ(l.SaveToFile(target), 1);
}

TEST_F(LayerSave, OpenMaskGoesBesideTheNewFileAndIsOpenedFromThere) {
  TLayer& l = MakeNamedLayer();
  const std::string chosen = HomeFile("m.bmp");
  ASSERT_TRUE(WriteUniformPicture(chosen, 4, 3, 255));
  ASSERT_EQ(OpenLyrMask(l.Slot, 0, chosen, nullptr, nullptr), 1);
  // Saving opens the mask again from its new place. Both values are set beforehand to show that
  // this does not reset the user's mask settings.
  l.MaskState = {1, 1};
  // The mask's file name is derived from the target: new_pic.bmp gives new_pic_mask.bmp in the
  // same folder.
  const std::string target = HomeFile("new_pic.bmp"), maskName = HomeFile("new_pic_mask.bmp");
  ASSERT_EQ(l.SaveToFile(target), 1);
  EXPECT_EQ(ReadBytes(maskName), ReadBytes(chosen));
  EXPECT_EQ(l.MaskSrcPath, maskName);
  EXPECT_TRUE(l.Mask.IsMapped());
  EXPECT_EQ(l.MaskState.IsMaskOn, 1);
  EXPECT_EQ(l.MaskState.MaskMode, 1);
}

TEST_F(LayerSave, VectorLayerWritesItsPath) {
  TLayer& l = gLayers->GetLyr(AddLayers(1, LF_VECTOR)[0]);
  l.VecPath = std::make_shared<TVecPath>();
  l.VecPath->points = {{0, 0}, {10, 5}};
  l.VecPath->types = {0, 1};
  const std::string target = HomeFile("drawing.kvx");
  ASSERT_EQ(l.SaveToFile(target), 1);
  // Two points at 9 bytes each and 4 more bytes make 22.
  EXPECT_EQ(fs::file_size(target), 9u * 2 + 4);
  EXPECT_EQ(l.SrcPath, target);
  EXPECT_EQ(l.Name, "drawing");
}

TEST_F(LayerSave, RepeatPassSavesNothing) {
  TLayer& l = MakeNamedLayer();
  TLayer& pass = gLayers->GetLyr(AddLayers(1, LF_RASTER | LF_REPEAT)[0]);
  pass.LinkRepeatPass(l, nullptr);
  // Success without a file: callers that save several layers need no special case for passes.
  EXPECT_EQ(pass.SaveToFile(HomeFile("pass.bmp")), 1);
  EXPECT_FALSE(fs::exists(HomeFile("pass.bmp")));
  EXPECT_EQ(pass.SrcPath, l.SrcPath);
}

TEST_F(LayerSave, FailedSaveKeepsTheLayerAsItWas) {
  fs::create_directory(HomeFile("a_folder.bmp"));
  // The target is a folder, lies in a folder that does not exist, or is empty. The empty one has
  // no system reason, so its message names just the document.
  const struct {
    std::string Target, Reason;
  } cases[] = {{HomeFile("a_folder.bmp"), "Is a directory"},
               {HomeFile("no/such/dir/x.bmp"), "No such file or directory"},
               {"", ""}};
  TLayer& l = MakeNamedLayer();
  const int count = gLayers->Count;
  for (const auto& [target, reason] : cases) {
    // The message box takes its answer from the script, so one is queued ahead of every save that
    // is meant to fail.
    Ui.Answer(IDOK);
    EXPECT_EQ(l.SaveToFile(target), 0) << target;
    ExpectSaveError(target, target, reason);
    EXPECT_EQ(gLayers->Count, count);
    EXPECT_TRUE(l.IsUsed());
    EXPECT_EQ(l.SrcPath, HomeFile("old_name.bmp"));
    EXPECT_EQ(l.Name, "old_name");
    EXPECT_TRUE(l.Img.IsMapped());
  }
}

TEST_F(LayerSave, WriteProtectedTargetStaysAsTheUserProtectedIt) {
  TLayer& l = MakeNamedLayer();
  const std::string target = HomeFile("protected.bmp");
  WriteBytes(target, {1, 2, 3});
  ASSERT_EQ(chmod(target.c_str(), S_IRUSR), 0);
  Ui.Answer(IDOK);
  ASSERT_TRUE(RunWithoutFileOverride([&] {
    // A process with elevated rights could write the file in spite of its mode. This check proves
    // that the protection holds here, so the failed save below means what it says.
    EXPECT_NE(access(target.c_str(), W_OK), 0) << "the file is protected from this thread";
    EXPECT_EQ(l.SaveToFile(target), 0);
  }));
  ExpectSaveError(target, target, "Permission denied");
  EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(l.SrcPath, HomeFile("old_name.bmp"));
}

TEST_F(LayerSave, AFullDiskKeepsTheFileThereAndSaysWhy) {
  TLayer& l = MakeNamedLayer();
  const std::string target = HomeFile("kept.bmp");
  WriteBytes(target, {1, 2, 3});
  Ui.Answer(IDOK);
  {
    // The block limits the full disk to the save itself; it is over before the message and the
    // file are examined.
    const TFullDisk full;
    EXPECT_EQ(l.SaveToFile(target), 0);
  }
  ExpectSaveError(target, target, "File too large");
  EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(l.SrcPath, HomeFile("old_name.bmp"));
  // The new content goes to a temporary file first, which explains why the old bytes survive, and
  // that file must be gone after the failure.
  EXPECT_TRUE(TempFilesBeside(target).empty());
}

TEST_F(LayerSave, FailedMaskStepKeepsTheLayerAndItsMask) {
  TLayer& l = MakeNamedLayer();
  const std::string chosen = HomeFile("m.bmp");
  ASSERT_TRUE(WriteUniformPicture(chosen, 4, 3, 255));
  ASSERT_EQ(OpenLyrMask(l.Slot, 0, chosen, nullptr, nullptr), 1);
  // The mask's place beside the target cannot take a file.
  fs::create_directory(HomeFile("pic_mask.bmp"));
  // A target named as a mask would be its own mask's place.
  const struct {
    std::string Target, Failed, Reason;
  } cases[] = {{HomeFile("pic.bmp"), HomeFile("pic_mask.bmp"), "Is a directory"},
               {HomeFile("other_mask.bmp"), "", ""}};
  for (const auto& [target, failed, reason] : cases) {
    Ui.Answer(IDOK);
    EXPECT_EQ(l.SaveToFile(target), 0) << target;
    ExpectSaveError(target, failed, reason);
    EXPECT_EQ(l.SrcPath, HomeFile("old_name.bmp"));
    EXPECT_EQ(l.Name, "old_name");
    EXPECT_TRUE(l.Mask.IsMapped());
    // The layer must still point at the mask the user chose, not at the place where the copy
    // failed.
    EXPECT_EQ(l.MaskSrcPath, chosen);
  }
}

}  // namespace
