/*
 * Checks saving the stone preview, as the screen shows it, to a bitmap file. The fixture builds a
 * layer and a finished preview that SaveScreenView accepts, and each test spoils one condition or
 * lets the save go through. Dialogs and messages go through Ui, where answers are queued before
 * the call and what was shown is read afterwards. Failed saves must return an empty string, and an
 * older file must survive them.
 */
#include "views/render/screen_view_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/files/le_bytes.h"
#include "document/layer_pictures_test_env.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "views/render/layer_render.h"
#include "views/render/screen_buffers.h"

namespace {

constexpr int SVS_W = 10, SVS_H = 6;
// Differs from the layer's uniform 90, so a saved 200 can come from the preview but not from the
// picture.
constexpr uint8_t SVS_PREVIEW_VALUE = 200;
constexpr int SVS_RESOLUTION = 3937;
const char* const SVS_NO_PREVIEW =
    "Turn on stone preview mode using menu command \"View/Preview engraving on stone\"";

// The preview's pixels belong to PreviewPixels; Preview just points at them.
class ScreenViewSave : public TLayerPictureTest {
 protected:
  void SetUp() override {
    TLayerPictureTest::SetUp();
    ResetScreenBuffers();
    // The lowest noise value that SaveScreenView accepts.
    XOptions.ExtVRange = 2;
    TLayer& l = MakeUniformLayer(SVS_W, SVS_H, 90);
    // A source picture of its own: a palette of reversed greys and 100 pixels per inch.
    for (int i = 0; i < 256; ++i) std::memset(l.Img.Palette + 4 * i, 255 - i, 3);
    // Bytes 24 and 28 of the info header are the horizontal and vertical pixels per metre; 3937
    // per metre is 100 per inch. Palette and resolution differ from plain defaults, so the saved
    // file shows whether they were carried over.
    PutLe32(l.Img.InfoHeader + 24, static_cast<int32_t>(SVS_RESOLUTION));
    PutLe32(l.Img.InfoHeader + 28, static_cast<int32_t>(SVS_RESOLUTION));
    // The finished preview, four times the picture each way.
    PreviewPixels.assign(static_cast<size_t>(4 * SVS_W) * (4 * SVS_H), SVS_PREVIEW_VALUE);
    Preview.Width = 4 * SVS_W;
    Preview.Height = 4 * SVS_H;
    Preview.Stride = 4 * SVS_W;
    Preview.Pixels = PreviewPixels.data();
    StonePreview.PreviewShown = true;
    StonePreview.PreviewReady = true;
    StonePreview.Preview = &Preview;
    Target = HomeFile("view.bmp");
  }
  void TearDown() override {
    // Lets go of the vector's memory before Preview is destroyed.
    Preview.Pixels = nullptr;
    ResetScreenBuffers();
    TLayerPictureTest::TearDown();
  }

  std::vector<uint8_t> PreviewPixels;
  TImgBuf Preview;
  std::string Target;
};

TEST_F(ScreenViewSave, PreviewNotShownOrStillComputingShows605AndWritesNothing) {
  // Both flags are needed; each case lacks at least one.
  const struct { bool Shown, Ready; } cases[] = {{true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    StonePreview.PreviewShown = c.Shown;
    StonePreview.PreviewReady = c.Ready;
    // The answer is queued first because the message box comes up inside the call.
    Ui.Answer(IDOK);
    EXPECT_EQ(SaveScreenView(), "");
  }
  ASSERT_EQ(Ui.Shown().size(), 3u);
  EXPECT_EQ(Ui.Shown()[0].Text, SVS_NO_PREVIEW);
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
  // The conditions are tested before a file name is asked for, so the user never picks a file in
  // vain.
  EXPECT_TRUE(Ui.FileDialogs().empty());
}

TEST_F(ScreenViewSave, GrainBelowTwoShows606) {
  XOptions.ExtVRange = 1;
  Ui.Answer(IDOK);
  EXPECT_EQ(SaveScreenView(), "");
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Enter stone quality settings window using menu command \"View/Stone quality and "
            "screen settings...\". Set \"Noise\" value to 2 or more.");
  EXPECT_TRUE(Ui.FileDialogs().empty());
}

TEST_F(ScreenViewSave, NoPictureOrAnotherModeDoesNothing) {
  XOptions.Mode = MD_MILL;
  // The wrong mode and a missing picture end the call silently, unlike a missing preview, so no
  // answer is queued here.
  EXPECT_EQ(SaveScreenView(), "");
  XOptions.Mode = MD_ENGRAVE;
  gLayers->GetLyr(gLayers->CurSlot).Img.AttachFile(nullptr);
  EXPECT_EQ(SaveScreenView(), "");
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Ui.FileDialogs().empty());
}

TEST_F(ScreenViewSave, SavedPictureIsTheViewWithTheSourcesPaletteAndResolution) {
  // The preview shows at a quarter: one screen pixel a picture pixel at 100 %.
  View2D.Zoom = 100;
  // An older file lies at the target, so the save has to replace it.
  ASSERT_TRUE(WriteText(Target, "an older picture"));
  Ui.ChooseFile(Target);
  EXPECT_EQ(SaveScreenView(), Target);

  ASSERT_EQ(Ui.FileDialogs().size(), 1u);
  const TFileDialogRequest req = Ui.FileDialogs()[0];
  EXPECT_TRUE(req.Save);
  EXPECT_EQ(req.DefaultExt, "bmp");
  EXPECT_EQ(req.Filter, "Bitmap images (*.bmp)|*.bmp||");
  EXPECT_EQ(Ui.StatusText(), "File \"" + Target + "\" saved successfully");

  const std::vector<uint8_t> bytes = ReadBytes(Target);
  constexpr int w = SVS_W, h = SVS_H, stride = 12;
  // A file header of 14 bytes, an info header of 40 and 256 colours of 4 bytes make 1078. Rows of
  // 10 pixels are padded to 12 bytes, so six of them add 72.
  ASSERT_EQ(bytes.size(), 1078u + static_cast<size_t>(stride) * h);
  // Offsets are those in the info header plus 14: 18 and 22 for the size, 38 and 42 for the
  // resolution.
  EXPECT_EQ(GetLe32(bytes.data() + 18), w);
  EXPECT_EQ(GetLe32(bytes.data() + 22), h);
  EXPECT_EQ(GetLe32(bytes.data() + 38), SVS_RESOLUTION);
  EXPECT_EQ(GetLe32(bytes.data() + 42), SVS_RESOLUTION);
  const TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  EXPECT_EQ(std::memcmp(bytes.data() + 54, l.Img.Palette, 1024), 0);
  // The rows are the view's own drawing, bottom row first.
  TScreenBuffer shown;
  // The buffer is as wide as the file's stride, so both hold rows of 12 bytes and can be compared
  // in one go, the two padding bytes of each row included.
  shown.Width = stride;
  shown.Height = h;
  shown.Pixels.assign(static_cast<size_t>(stride) * h, 0);
  ASSERT_EQ(RenderLayerToScreen(false, shown, false, 0, 0, w, h, 100, ReadLyrViewState()), 1);
  EXPECT_TRUE(std::equal(shown.Pixels.begin(), shown.Pixels.end(), bytes.begin() + 1078));
  // Stored row 3, column 4 holds the preview's value; without this check two equally wrong
  // drawings would pass.
  EXPECT_EQ(bytes[1078 + 3 * stride + 4], SVS_PREVIEW_VALUE);
  EXPECT_TRUE(TempFilesBeside(Target).empty());
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ScreenViewSave, FailedRenderingLeavesAnExistingFileAsItWas) {
  ASSERT_TRUE(WriteText(Target, "an older picture"));
  // A preview that says it is finished but holds no pixels cannot be drawn.
  Preview.Pixels = nullptr;
  // The file is chosen before the drawing fails, so this reaches the stage where the target could
  // already have been touched.
  Ui.ChooseFile(Target);
  Ui.Answer(IDOK);
  EXPECT_EQ(SaveScreenView(), "");
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "The screen view cannot be drawn at this zoom. Nothing was saved.");
  EXPECT_EQ(ReadText(Target), "an older picture");
  EXPECT_TRUE(TempFilesBeside(Target).empty());
  EXPECT_EQ(Ui.StatusText(), "");
}

TEST_F(ScreenViewSave, FileThatCannotBeWrittenIsReported) {
  // The folder does not exist, so the file cannot be created and the system's reason ends up in
  // the message.
  const std::string missing = HomeFile("no folder/view.bmp");
  Ui.ChooseFile(missing);
  Ui.Answer(IDOK);
  EXPECT_EQ(SaveScreenView(), "");
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "The file \"" + missing + "\" cannot be written: No such file or directory.");
  EXPECT_EQ(Ui.StatusText(), "");
}

// A disk that takes no more data: the view saved before stays whole and the message says why.
TEST_F(ScreenViewSave, AFullDiskKeepsTheOldFileAndSaysWhy) {
  ASSERT_TRUE(WriteText(Target, "old view"));
  Ui.ChooseFile(Target);
  Ui.Answer(IDOK);
  {
    // The block limits the full disk to the save; the checks after it read files under normal
    // conditions.
    const TFullDisk full;
    EXPECT_EQ(SaveScreenView(), "");
  }
  ASSERT_EQ(Ui.Shown().size(), 1u);
  // The reason is the system's text for a file over the size limit, which is how the shortage
  // shows up here.
  EXPECT_EQ(Ui.Shown()[0].Text, "The file \"" + Target + "\" cannot be written: File too large.");
  EXPECT_EQ(ReadText(Target), "old view");
  EXPECT_TRUE(TempFilesBeside(Target).empty());
}

TEST_F(ScreenViewSave, CancelledDialogSavesNothing) {
  // An empty name stands for the cancelled dialog. That is no error, so neither message nor status
  // text may appear.
  Ui.ChooseFile("");
  EXPECT_EQ(SaveScreenView(), "");
  EXPECT_EQ(Ui.FileDialogs().size(), 1u);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(Ui.StatusText(), "");
}

}  // namespace
