/*
 * Builds and drops working pictures with LoadLayerImage on real files and checks pixels, files and
 * side effects. An accepted call stops the trace, then the stone preview, makes or removes the
 * working file, and marks the layer's frames as changed; a successful build may then start the
 * preview again. A refused call leaves everything as it was, while a build that fails on the way
 * leaves no working picture. Pixels are compared through GetPixel because the working file carries
 * an offset code. Calls, Trace, Frame and Ui record the side effects, so tests clear them or note
 * their counts before the call they measure.
 */
#include "document/working_picture/load_layer_image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/frame/main_frame.h"
#include "common/texts/string_table.h"
#include "document/layer_pictures_test_env.h"
#include "document/layers/layer_mask.h"
#include "document/working_picture/combined_picture.h"
#include "document/working_picture/layer_screen_tile.h"
#include "support/file_contents.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* HALFTONE_TEXT = "Making bitmap image, please wait or press ESC to cancel.";
constexpr int TEXT_CREATING_MASK = 446;

// A picture whose values run through every grey level, different on every row.
uint8_t StoredGradient(int column, int storedRow) {
  // The sum wraps at 256: in row 0, column 36 gives 252 and column 37 gives 259 - 256 = 3. Pixel
  // (0, 0) is 0, so a zero in a working picture need not be a removed dot.
  return static_cast<uint8_t>((column * 7 + storedRow * 3) % 256);
}

class WorkingPicture : public TLayerPictureTest {
 protected:
  void SetUp() override {
    TLayerPictureTest::SetUp();
    // The tile is global and would outlive the test, so it is released before and after each one;
    // otherwise a test could find the tile of the one before.
    gScreenTile.Release();
  }
  void TearDown() override {
    gScreenTile.Release();
    TLayerPictureTest::TearDown();
  }

  // The current raster layer with a w x h gradient picture and a dot material that neither
  // screens nor halftones.
  TLayer& Layer(int w, int h,
                const std::function<uint8_t(int, int)>& value = StoredGradient) {
    TLayer& l = MakeRasterLayer(w, h, value);
    l.Material.CombM = 3;
    l.Material.CombC = 255;
    // Tests compare Calls with exact lists, so whatever making the layer recorded is dropped here.
    Calls.clear();
    return l;
  }
  // Error diffusion without jitter, so that the dots are those of the plain kernel.
  static void Rasterise(TLayer& l) {
    l.Material.Halftone.Init(HT_PRESET_DEFAULT_RASTER);
    l.Material.Halftone.IsRandomK = 0;
  }
  bool Called(const std::string& call) const {
    return std::find(Calls.begin(), Calls.end(), call) != Calls.end();
  }
  // The text was shown in the status bar, after the first texts when given.
  bool StatusShown(const std::string& text, size_t after = 0) const {
    const std::vector<std::string> t = Ui.StatusTexts();
    // The minimum keeps the start within the list: a count beyond its end searches nothing and
    // gives false.
    return std::find(t.begin() + static_cast<std::ptrdiff_t>(std::min(after, t.size())), t.end(),
                     text) != t.end();
  }
  // The working picture's pixel at (column, stored row), its offset code removed.
  static uint8_t Work(const TLayer& l, int x, int y) {
    // Rows are stepped by Stride and not by Width, as a stored row can be longer than its pixels:
    // BMP rows are padded to four bytes, so a width of 9 takes 12.
    return l.WorkImg.GetPixel(static_cast<size_t>(y) * l.WorkImg.Stride + x);
  }
  static uint8_t Source(const TLayer& l, int x, int y) {
    return l.Img.GetPixel(static_cast<size_t>(y) * l.Img.Stride + x);
  }
};

TEST_F(WorkingPicture, ASlotThatIsNoUsedRasterLayerIsRefusedUntouched) {
  TLayer& raster = Layer(8, 6);
  // A finished working picture has to exist first, or the refusals would have nothing to leave
  // untouched.
  ASSERT_EQ(LoadLayerImage(raster.Slot, true, nullptr, 0), 1);
  const std::vector<uint8_t> kept = ReadBytes(raster.WorkImgPath);
  const int vector = AddLayers(1, LF_VECTOR)[0];
  int unused = 0;
  while (gLayers->GetLyr(unused).IsUsed()) ++unused;
  struct Case {
    const char* what;
    int slot;
    bool vectorCurrent;
  };
  const Case cases[] = {
      {"vector slot", vector, false},   {"unused slot", unused, false},
      {"slot 30", MAX_N_LAYERS, false}, {"slot -2", -2, false},
      {"current vector layer", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Slot -1 means the current layer, so only that case makes the vector layer current. In the
    // others the raster layer is current, and a bad slot wrongly taken for the current one would
    // change it and be noticed.
    gLayers->SetCurLyr(gLayers->GetLyrPos(c.vectorCurrent ? vector : raster.Slot), true);
    Calls.clear();
    Frame.RedrawCodes.clear();
    Trace.Stops = 0;
    raster.WorkTime = 1234;
    // The 5 shows whether the flag was written: a refused call leaves it, while an accepted one
    // sets it to 0 or 1.
    int cancel = 5;
    EXPECT_EQ(LoadLayerImage(c.slot, true, &cancel, 0), 0);
    EXPECT_EQ(LoadLayerImage(c.slot, false, &cancel, 0), 0);
    EXPECT_EQ(cancel, 5);
    EXPECT_EQ(Trace.Stops, 0);
    EXPECT_TRUE(Calls.empty());
    EXPECT_TRUE(Frame.RedrawCodes.empty());
    EXPECT_EQ(raster.WorkTime, 1234);
    EXPECT_TRUE(raster.WorkImg.IsMapped());
    EXPECT_EQ(ReadBytes(raster.WorkImgPath), kept);
    EXPECT_FALSE(gLayers->GetLyr(vector).WorkImg.IsMapped());
  }
}

// A trace thread that does not stop may still read the working picture: nothing is replaced.
TEST_F(WorkingPicture, ATraceThatCannotBeStoppedRefusesTheChange) {
  TLayer& l = Layer(8, 6);
  ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
  const std::vector<uint8_t> kept = ReadBytes(l.WorkImgPath);
  const uint8_t* pixels = l.WorkImg.Pixels;
  Trace.StopAnswer = 0;
  // Both building and dropping would replace the picture, so both must be refused, whatever the
  // flags.
  for (const bool build : {true, false}) {
    for (const int flags : {0, LYR_IMAGE_REOPEN_MASK, LYR_IMAGE_KEEP_PREVIEW}) {
      SCOPED_TRACE(std::to_string(build) + " " + std::to_string(flags));
      Calls.clear();
      Frame.RedrawCodes.clear();
      l.WorkTime = 1234;
      gLayers->FramesDirtyMask = 0;
      int cancel = 5;
      EXPECT_EQ(LoadLayerImage(l.Slot, build, &cancel, flags), 0);
      EXPECT_EQ(cancel, 5);
      EXPECT_TRUE(Calls.empty());  // the stone preview was not stopped either
      EXPECT_TRUE(Frame.RedrawCodes.empty());
      EXPECT_EQ(l.WorkTime, 1234);
      EXPECT_EQ(gLayers->FramesDirtyMask, 0u);
      ASSERT_TRUE(l.WorkImg.IsMapped());
      // The same address shows that the mapping was not renewed, which equal file contents alone
      // could not tell.
      EXPECT_EQ(l.WorkImg.Pixels, pixels);
      EXPECT_EQ(ReadBytes(l.WorkImgPath), kept);
    }
  }
}

// Materials whose machine works from the source picture: the build succeeds without writing
// a working picture.
TEST_F(WorkingPicture, AMaterialWithoutDotsLeavesTheLayerWithoutAWorkingPicture) {
  struct Case {
    const char* what;
    int method;
    int ampRaster;
    int mode;
  };
  const Case cases[] = {
      {"amplitude, standard raster", MT_AMPLITUDE, 0, MD_ENGRAVE},
      {"amplitude, lines interlace", MT_AMPLITUDE, 1, MD_ENGRAVE},
      {"dot material outside engraving", MT_DOT, 0, MD_MILL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayer& l = Layer(8, 6);
    Rasterise(l);
    l.Material.MtMode = c.method;
    l.Material.AmpRaster = c.ampRaster;
    XOptions.Mode = c.mode;
    int cancel = 5;
    EXPECT_EQ(LoadLayerImage(l.Slot, true, &cancel, 0), 1);
    // The flag goes from 5 to 0, so the call was accepted and ran, although it made no picture.
    EXPECT_EQ(cancel, 0);
    EXPECT_FALSE(l.WorkImg.IsMapped());
    EXPECT_FALSE(fs::exists(l.WorkImgPath));
    EXPECT_FALSE(StatusShown(HALFTONE_TEXT));
    // A successful build all the same: the stone preview starts again.
    EXPECT_TRUE(Called("preview 2"));
    // Put back before the next case makes its layer, so that each layer is made in engraving mode.
    XOptions.Mode = MD_ENGRAVE;
  }
}

TEST_F(WorkingPicture, AMaterialWithoutHalftoneOrScreenGetsAPlainCopy) {
  for (const int method : {MT_DOT, MT_COMBINED}) {
    SCOPED_TRACE(method);
    // The combined method gives a copy of the same size only with this option; without it the
    // picture would be enlarged by CombM.
    XOptions.IsHiResComb = method == MT_COMBINED ? 1 : 0;
    // A width of 9 is no multiple of four, so a mix-up of Stride and Width would shift the rows
    // after the first.
    TLayer& l = Layer(9, 5);
    l.Material.MtMode = method;
    ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
    ASSERT_TRUE(l.WorkImg.IsMapped());
    ASSERT_EQ(l.WorkImg.Width, 9);
    ASSERT_EQ(l.WorkImg.Height, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 9; ++x) ASSERT_EQ(Work(l, x, y), StoredGradient(x, y)) << x << " " << y;
    // The file carries the run's offset code, not the picture.
    EXPECT_NE(ReadBytes(l.WorkImgPath), ReadBytes(l.ImgPath));
    EXPECT_FALSE(fs::exists(CombinedPictureFile()));
  }
}

TEST_F(WorkingPicture, EveryDotTakesTheGreyLevelOfTheSource) {
  TLayer& l = Layer(64, 40);
  Rasterise(l);
  ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
  ASSERT_EQ(l.WorkImg.Width, 64);
  ASSERT_EQ(l.WorkImg.Height, 40);
  int dots = 0, gaps = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 64; ++x) {
      const uint8_t w = Work(l, x, y);
      // A zero is either a removed dot or a source pixel that was 0 already. The two cannot be
      // told apart here, so only the other values are compared with the source.
      if (w == 0) {
        ++gaps;
        continue;
      }
      ++dots;
      ASSERT_EQ(w, Source(l, x, y)) << x << " " << y;
    }
  }
  // A blank picture would pass the loop above without a single comparison, so some dots are
  // required.
  EXPECT_GT(dots, 0);
  EXPECT_GT(gaps, 0);
  EXPECT_TRUE(StatusShown(HALFTONE_TEXT));
  EXPECT_TRUE(StatusShown("Building halftones. Press ESC to cancel."));
}

TEST_F(WorkingPicture, TheCombinedMethodEnlargesThePictureUnlessHiResComb) {
  struct Case {
    int hiRes;
    bool rasterise;
    int width, height;
  };
  // Layer sets CombM to 3, so 7 x 4 becomes 21 x 12; with IsHiResComb the size stays 7 x 4.
  // Halftoning changes neither.
  const Case cases[] = {{0, false, 21, 12}, {0, true, 21, 12}, {1, false, 7, 4}, {1, true, 7, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hiRes) + " " + std::to_string(c.rasterise));
    XOptions.IsHiResComb = c.hiRes;
    TLayer& l = Layer(7, 4, [](int, int) { return uint8_t{90}; });
    l.Material.MtMode = MT_COMBINED;
    if (c.rasterise) Rasterise(l);
    // Status texts pile up over the cases. Searching only after this count keeps a text of an
    // earlier case from answering for this one.
    const size_t shown = Ui.StatusTexts().size();
    ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
    ASSERT_TRUE(l.WorkImg.IsMapped());
    EXPECT_EQ(l.WorkImg.Width, c.width);
    EXPECT_EQ(l.WorkImg.Height, c.height);
    EXPECT_EQ(StatusShown("Building combined bitmap", shown), c.hiRes == 0);
    // A uniform grey stays that grey wherever a dot is.
    bool dot = false;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const uint8_t w = Work(l, x, y);
        // Without the halftone every element is there; with it each dot is.
        if (!c.rasterise || w != 0) {
          ASSERT_EQ(w, 90) << x << " " << y;
        }
        dot = dot || w != 0;
      }
    }
    EXPECT_TRUE(dot);
    // The combined picture lives only during the build.
    EXPECT_FALSE(fs::exists(CombinedPictureFile()));
  }
}

TEST_F(WorkingPicture, ACombinedPictureTooLargeFailsTheBuild) {
  // With CombM 3 the combined picture would be 30003 x 6. The refusal must leave neither the
  // combined nor the working file behind.
  TLayer& l = Layer(10001, 2, [](int, int) { return uint8_t{90}; });
  l.Material.MtMode = MT_COMBINED;
  EXPECT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 0);
  EXPECT_FALSE(l.WorkImg.IsMapped());
  EXPECT_FALSE(fs::exists(l.WorkImgPath));
  EXPECT_FALSE(fs::exists(CombinedPictureFile()));
  EXPECT_FALSE(Called("preview 2"));
}

// The screen alone keeps a pixel at least as bright as the tile value under it, with its level.
TEST_F(WorkingPicture, TheScreenWithoutHalftoneKeepsTheGreyLevelsOfTheKeptDots) {
  // With a tile of 140 the picture holds two tiles and 20 more columns across and two tiles down,
  // so the repetition is checked in both directions.
  TLayer& l = Layer(300, 280);
  l.Material.Halftone.IsGreenNoise = 1;
  l.Material.Halftone.IsRasterising = 0;
  l.Material.Halftone.MaskSize = 140;
  ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
  // Fatal on another size, since the tile is indexed below with rows of 140.
  ASSERT_EQ(gScreenTile.Size, 140);
  int kept = 0, cleared = 0;
  for (int y = 0; y < 280; ++y) {
    for (int x = 0; x < 300; ++x) {
      const uint8_t p = StoredGradient(x, y);
      const uint8_t t = gScreenTile.Tile[static_cast<size_t>(y % 140) * 140 + x % 140];
      // A pixel equal to the tile value is kept; only a darker one is cleared. Source pixels of 0
      // look the same either way and count as neither kept nor cleared.
      ASSERT_EQ(Work(l, x, y), p < t ? 0 : p) << x << " " << y;
      (p < t ? cleared : kept) += p != 0 ? 1 : 0;
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_GT(cleared, 0);
  // Without halftoning the kept pixels already have their levels, so the step that shows this text
  // does not run.
  EXPECT_FALSE(StatusShown("Building halftones. Press ESC to cancel."));
}

TEST_F(WorkingPicture, AScreenTileThatCannotBePreparedFailsTheBuild) {
  TLayer& l = Layer(8, 6);
  l.Material.Halftone.IsGreenNoise = 1;
  // No tile can be prepared for a size of 50. The build reports this through its result alone,
  // without a message box.
  l.Material.Halftone.MaskSize = 50;
  EXPECT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 0);
  EXPECT_FALSE(l.WorkImg.IsMapped());
  EXPECT_FALSE(fs::exists(l.WorkImgPath));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(WorkingPicture, DroppingDeletesTheWorkingFileAndLeavesTheStonePreviewAlone) {
  TLayer& l = Layer(8, 6);
  ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
  ASSERT_TRUE(fs::exists(l.WorkImgPath));
  Calls.clear();
  Frame.RedrawCodes.clear();
  l.WorkTime = 1234;
  EXPECT_EQ(LoadLayerImage(l.Slot, false, nullptr, 0), 1);
  EXPECT_FALSE(l.WorkImg.IsMapped());
  EXPECT_FALSE(fs::exists(l.WorkImgPath));
  // The whole list is compared: the preview is stopped before the picture goes, and a drop does
  // not start it again.
  EXPECT_EQ(Calls, std::vector<std::string>{"stop preview"});
  EXPECT_EQ(Frame.RedrawCodes, std::vector<int>{REDRAW_PICTURE_CHANGED});
  EXPECT_EQ(l.WorkTime, -1);
  EXPECT_TRUE(gLayers->FramesDirtyMask & (1u << l.Slot));
}

TEST_F(WorkingPicture, ABuildStopsThePreviewMarksTheFramesAndRestartsThePreviewAsAsked) {
  struct Case {
    const char* what;
    int flags;
    bool layoutView;
    bool restarts;
  };
  const Case cases[] = {
      {"flags 0", 0, false, true},
      {"keep the preview", LYR_IMAGE_KEEP_PREVIEW, false, false},
      {"layout view", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayer& l = Layer(8, 6);
    Frame.LayoutView = c.layoutView;
    Frame.RedrawCodes.clear();
    gLayers->FramesDirtyMask = 0;
    gLayers->PreviewChangedMask = 0;
    l.WorkTime = 1234;
    Trace.Stops = 0;
    // Slot -1 relies on Layer having made its layer the current one.
    EXPECT_EQ(LoadLayerImage(-1, true, nullptr, c.flags), 1);
    EXPECT_TRUE(l.WorkImg.IsMapped());
    std::vector<std::string> expected{"stop preview"};
    if (c.restarts) expected.push_back("preview 2");
    EXPECT_EQ(Calls, expected);
    EXPECT_EQ(Frame.RedrawCodes, std::vector<int>{REDRAW_PICTURE_CHANGED});
    EXPECT_EQ(l.WorkTime, -1);
    // Compared as a whole mask, so marking another layer's frames would fail as well.
    EXPECT_EQ(gLayers->FramesDirtyMask, 1u << l.Slot);
    EXPECT_TRUE(gLayers->PreviewChangedMask & (1u << l.Slot));
    EXPECT_EQ(Trace.Stops, 1);
    // Put back before the next case makes its layer.
    Frame.LayoutView = false;
  }
}

// Escape at any of the polls of a long step stops the build, and no working picture is left.
TEST_F(WorkingPicture, EscapeStopsTheBuildAndLeavesNoWorkingPicture) {
  struct Case {
    const char* what;
    int method;
    bool screen;
    int poll;
    const char* text;  // the step that saw the Escape
  };
  // 600 stored rows: every long step polls at rows 0, 256 and 512.
  const Case cases[] = {
      {"halftone, first poll", MT_DOT, false, 1, HALFTONE_TEXT},
      {"halftone, row 256", MT_DOT, false, 2, HALFTONE_TEXT},
      {"grey levels", MT_DOT, false, 4, "Building halftones. Press ESC to cancel."},
      {"screen", MT_DOT, true, 2, HALFTONE_TEXT},
      {"combined picture", MT_COMBINED, false, 1, "Building combined bitmap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayer& l = Layer(40, 600);
    Rasterise(l);
    l.Material.MtMode = c.method;
    l.Material.CombM = 2;
    if (c.screen) {
      l.Material.Halftone.IsGreenNoise = 1;
      l.Material.Halftone.MaskSize = 140;
    }
    // The counters of Ui run on over all cases, so each case works with the difference.
    const int polls = Ui.Polls();
    const size_t shown = Ui.StatusTexts().size();
    // Three polls per step over 600 rows: the halftone takes polls 1 to 3, so poll 4 is row 0 of
    // the grey level step, and poll 2 is row 256 of the first step.
    Ui.PressEscapeAtPoll(c.poll);
    int cancel = 0;
    EXPECT_EQ(LoadLayerImage(l.Slot, true, &cancel, 0), 0);
    EXPECT_EQ(cancel, 1);
    // No poll follows the one that saw the Escape, so no later step was started.
    EXPECT_EQ(Ui.Polls() - polls, c.poll);
    EXPECT_TRUE(StatusShown(c.text, shown));
    EXPECT_FALSE(l.WorkImg.IsMapped());
    EXPECT_FALSE(fs::exists(l.WorkImgPath));
    EXPECT_FALSE(fs::exists(CombinedPictureFile()));
    EXPECT_FALSE(Called("preview 2"));
  }
}

TEST_F(WorkingPicture, WithoutACancelFlagEscapeIsNotPolled) {
  TLayer& l = Layer(40, 600);
  Rasterise(l);
  const int polls = Ui.Polls();
  // The Escape is pending all through the build, but a null cancel flag means that nobody asks for
  // it and the build runs to its end.
  Ui.PressEscape();
  EXPECT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
  EXPECT_EQ(Ui.Polls(), polls);
  EXPECT_TRUE(l.WorkImg.IsMapped());
}

TEST_F(WorkingPicture, ASourceFileCutShortOrGoneFailsCleanly) {
  struct Case {
    const char* what;
    int method;
    int hiRes;
    bool remove;
  };
  const Case cases[] = {
      {"dot, cut short", MT_DOT, 0, false},      {"dot, gone", MT_DOT, 0, true},
      {"combined, cut short", MT_COMBINED, 0, false}, {"combined, gone", MT_COMBINED, 0, true},
      {"combined full size, gone", MT_COMBINED, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XOptions.IsHiResComb = c.hiRes;
    TLayer& l = Layer(16, 12);
    Rasterise(l);
    l.Material.MtMode = c.method;
    // This first build provides the working picture that the failing one has to remove; without it
    // the checks below would hold from the start.
    ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
    ASSERT_TRUE(l.WorkImg.IsMapped());
    // The shortened file keeps six of its twelve rows of 16 pixels.
    if (c.remove)
      fs::remove(l.ImgPath);
    else
      fs::resize_file(l.ImgPath, 1078 + 16 * 6);
    Calls.clear();
    int cancel = 5;
    EXPECT_EQ(LoadLayerImage(l.Slot, true, &cancel, 0), 0);
    // A 0 here together with the result 0 tells a failure from an Escape, which sets the flag to
    // 1.
    EXPECT_EQ(cancel, 0);
    EXPECT_FALSE(l.WorkImg.IsMapped());
    EXPECT_FALSE(fs::exists(l.WorkImgPath));
    EXPECT_FALSE(fs::exists(CombinedPictureFile()));
    EXPECT_EQ(Calls, std::vector<std::string>{"stop preview"});
    EXPECT_TRUE(Ui.Shown().empty());
    // Nothing may read the damaged picture after the test.
    gLayers->DeleteLyrAt(gLayers->GetLyrPos(l.Slot), false);
  }
}

// Starts each test with an open, inverted mask and a working picture built under it. The mask
// comes from a file of its own, MaskSource, which a test can remove to make reopening fail.
class WorkingPictureMask : public WorkingPicture {
 protected:
  void SetUp() override {
    WorkingPicture::SetUp();
    L = &Layer(8, 6);
    MaskSource = HomeFile("m.bmp");
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can count
    // on the open mask.
    ASSERT_TRUE(WriteUniformPicture(MaskSource, 8, 6, 255));
    ASSERT_EQ(OpenLyrMask(L->Slot, 0, MaskSource, nullptr, nullptr), 1);
    L->MaskState = {1, 1};
    ASSERT_EQ(LoadLayerImage(L->Slot, true, nullptr, 0), 1);
    Calls.clear();
  }
  // Counts how often the mask text was shown. The opening in SetUp is included, so tests compare
  // with an earlier count and not with a fixed number.
  size_t MaskOpenings() const {
    const std::vector<std::string> t = Ui.StatusTexts();
    return static_cast<size_t>(std::count(t.begin(), t.end(), LoadStr(TEXT_CREATING_MASK)));
  }
  TLayer* L = nullptr;
  std::string MaskSource;
};

TEST_F(WorkingPictureMask, TheWorkingPictureReadsThroughTheOpenMask) {
  ASSERT_TRUE(L->Mask.IsMapped());
  // The working picture holds the address of the layer's own mask. This link has to be there again
  // after the mask was closed and reopened.
  EXPECT_EQ(L->WorkImg.MaskBuf, &L->Mask);
  // An inverted mask of 255 everywhere clears every pixel.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Work(*L, x, 2), 0);
}

TEST_F(WorkingPictureMask, ReopenFlagClosesTheMaskForTheBuildAndOpensItAgain) {
  const size_t before = MaskOpenings();
  const std::vector<uint8_t> mask = ReadBytes(L->MaskPath);
  EXPECT_EQ(LoadLayerImage(L->Slot, true, nullptr, LYR_IMAGE_REOPEN_MASK), 1);
  EXPECT_EQ(MaskOpenings(), before + 1);
  ASSERT_TRUE(L->Mask.IsMapped());
  // Closing and opening must carry over the source path, both state fields and the mask's
  // contents.
  EXPECT_EQ(L->MaskSrcPath, MaskSource);
  EXPECT_EQ(L->MaskState.IsMaskOn, 1);
  EXPECT_EQ(L->MaskState.MaskMode, 1);
  EXPECT_EQ(ReadBytes(L->MaskPath), mask);
  EXPECT_EQ(L->WorkImg.MaskBuf, &L->Mask);
  // Without the flag the mask stays open and is not read again.
  EXPECT_EQ(LoadLayerImage(L->Slot, true, nullptr, 0), 1);
  EXPECT_EQ(MaskOpenings(), before + 1);
  EXPECT_TRUE(L->Mask.IsMapped());
}

TEST_F(WorkingPictureMask, AMaskThatDoesNotOpenAgainGivesTheResult) {
  fs::remove(MaskSource);
  Ui.Answer(IDOK);  // the mask's message
  // The mask is read again from its source file, which is gone. The result is 0 although the
  // picture was built, so 0 does not prove that there is no working picture.
  EXPECT_EQ(LoadLayerImage(L->Slot, true, nullptr, LYR_IMAGE_REOPEN_MASK), 0);
  EXPECT_EQ(Ui.Shown().size(), 1u);
  EXPECT_FALSE(L->Mask.IsMapped());
  // The working picture itself was built.
  EXPECT_TRUE(L->WorkImg.IsMapped());
}

TEST_F(WorkingPictureMask, ACancelledBuildStillGivesTheMaskBack) {
  Rasterise(*L);
  Ui.PressEscape();
  int cancel = 0;
  // Reopening the mask succeeds here, but the result stays 0: it does not cover up the cancelled
  // build.
  EXPECT_EQ(LoadLayerImage(L->Slot, true, &cancel, LYR_IMAGE_REOPEN_MASK), 0);
  EXPECT_EQ(cancel, 1);
  EXPECT_FALSE(L->WorkImg.IsMapped());
  EXPECT_TRUE(L->Mask.IsMapped());
  EXPECT_EQ(L->MaskSrcPath, MaskSource);
}

TEST_F(WorkingPicture, ARepeatPassBuildsItsBaseAndTheGroupSharesIt) {
  TLayer& base = Layer(8, 6);
  TLayer& pass = gLayers->GetLyr(AddLayers(1, LF_RASTER | LF_REPEAT)[0]);
  pass.LinkRepeatPass(base, nullptr);
  // The call names the pass, yet the picture is attached to the base, and the pass only shares its
  // pixels.
  EXPECT_EQ(LoadLayerImage(pass.Slot, true, nullptr, 0), 1);
  ASSERT_TRUE(base.WorkImg.IsAttached());
  EXPECT_TRUE(pass.WorkImg.IsMapped());
  EXPECT_EQ(pass.WorkImg.Pixels, base.WorkImg.Pixels);
  // Dropping through the base must unmap the pass too, or it would keep pointing at pixels that
  // are gone.
  EXPECT_EQ(LoadLayerImage(base.Slot, false, nullptr, 0), 1);
  EXPECT_FALSE(pass.WorkImg.IsMapped());
}

}  // namespace

namespace {

// Tells a file written over in place from one replaced under the same path. Gives 0 when the file
// cannot be queried.
ino_t Inode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Every pixel of the working picture, its offset code removed.
std::vector<uint8_t> WorkPixels(const TLayer& l) {
  std::vector<uint8_t> v;
  // Runs over Width and Height only, so padding at the end of a row never enters the comparison.
  for (int y = 0; y < l.WorkImg.Height; ++y)
    for (int x = 0; x < l.WorkImg.Width; ++x)
      v.push_back(l.WorkImg.GetPixel(static_cast<size_t>(y) * l.WorkImg.Stride + x));
  return v;
}

// A working picture built again at its size is written over in place and reads as a new one
// would; a source of another size gets a new file of that size.
TEST_F(WorkingPicture, ARebuildOfTheSameSizeWritesOverTheWorkingPictureInPlace) {
  TLayer& l = Layer(64, 40);
  Rasterise(l);
  ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
  const std::vector<uint8_t> built = WorkPixels(l);
  const ino_t file = Inode(l.WorkImgPath);
  const uint8_t* const pixels = l.WorkImg.Pixels;

  ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
  EXPECT_EQ(Inode(l.WorkImgPath), file);
  EXPECT_EQ(l.WorkImg.Pixels, pixels);
  EXPECT_EQ(WorkPixels(l), built);

  // Dropping first forces the other route, a new file, which has to give the same pixels as
  // writing over the old one.
  ASSERT_EQ(LoadLayerImage(l.Slot, false, nullptr, 0), 1);
  ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
  EXPECT_EQ(WorkPixels(l), built) << "a build from nothing gives the same picture";

  // The source is detached before its file is rewritten at 10 x 7 and mapped again afterwards, so
  // the layer keeps no view of the old 64 x 40 picture.
  l.Img.AttachFile(nullptr);
  ASSERT_TRUE(WriteUniformPicture(l.ImgPath, 10, 7, 90));
  ASSERT_TRUE(Map(l.Img, l.ImgPath));
  ASSERT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 1);
  ASSERT_EQ(l.WorkImg.Width, 10);
  ASSERT_EQ(l.WorkImg.Height, 7);
  // Only 90 or a gap may appear; any other level would be left over from the gradient built
  // before.
  for (const uint8_t v : WorkPixels(l)) ASSERT_TRUE(v == 0 || v == 90) << int{v};
}

}  // namespace
