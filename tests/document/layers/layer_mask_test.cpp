/*
 * Exercises a layer's mask from opening to undo against real bitmap files in a home folder.
 * Opening maps a file of the layer's size and links it to the layer's pictures: outside a layout a
 * copy at MaskPath, in a layout the mask file beside the layer's own. Closing unlinks the mask and
 * removes that file, and reloading exchanges it with an undo entry. Repeat passes share the base's
 * mask, so opening and closing act on the group. Thinning is tested on bare image buffers. Dialog
 * answers and file choices must be queued before the call that shows the dialog.
 */
#include "document/layers/layer_mask.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <utility>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/files/le_bytes.h"
#include "common/math/rand15.h"
#include "common/texts/string_table.h"
#include "document/layer_pictures_test_env.h"
#include "support/bmp_bytes.h"
#include "support/file_contents.h"
#include "support/named_pipe.h"

namespace fs = std::filesystem;

namespace {

class LayerMask : public TLayerPictureTest {
 protected:
  // A uniform picture in the home folder; its path.
  std::string MaskFile(const std::string& name, int w, int h, uint8_t v) {
    const std::string path = HomeFile(name);
    EXPECT_TRUE(WriteUniformPicture(path, w, h, v));
    return path;
  }
  // The offset counts stored bytes, row padding included, and the stored rows begin with the
  // picture's bottom line.
  static uint8_t MaskValue(const TLayer& l, size_t offset = 0) { return l.Mask.GetPixel(offset); }
  // Comparing inodes tells a file used in place from a new file put under the same name, which
  // equal bytes could not show. A failed stat gives 0.
  static ino_t Inode(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }
};

TEST_F(LayerMask, OpenedMaskIsMappedLinkedAndKeepsTheSwitch) {
  TLayer& l = MakeUniformLayer(4, 3, 100, 1);
  const std::string chosen = MaskFile("m.bmp", 4, 3, 255);
  // Off with mode 1 is a pair that a reset to zeros would lose, so the checks below show that
  // opening keeps both fields. A refused opening zeroes them instead.
  l.MaskState = {0, 1};
  gLayers->PreviewChangedMask = 0;
  Calls.clear();  // what making the layer current asked
  // Both outputs start with values the call has to overwrite, so the checks for 0 and false prove
  // that a successful opening reports its outcome too.
  int msg = -1;
  bool cancelled = true;
  ASSERT_EQ(OpenLyrMask(l.Slot, 0, chosen, &msg, &cancelled), 1);
  EXPECT_EQ(msg, 0);
  EXPECT_FALSE(cancelled);
  EXPECT_TRUE(l.Mask.IsAttached());
  EXPECT_EQ(l.MaskSrcPath, chosen);
  EXPECT_EQ(ReadBytes(l.MaskPath), ReadBytes(chosen));
  // Without the cell method the picture and the working picture share one mask buffer. With it,
  // Img is linked to CellMask and only WorkImg to Mask.
  EXPECT_EQ(l.Img.MaskBuf, &l.Mask);
  EXPECT_EQ(l.WorkImg.MaskBuf, &l.Mask);
  EXPECT_EQ(l.Img.MaskOwner, &l.MaskState);
  EXPECT_EQ(l.MaskState.IsMaskOn, 0);
  EXPECT_EQ(l.MaskState.MaskMode, 1);
  EXPECT_TRUE(gLayers->PreviewChangedMask & (1u << l.Slot));
  EXPECT_EQ(Ui.StatusText(), LoadStr(132));
  EXPECT_EQ(View2D.WaitCursor, (std::vector<bool>{true, false}));
  ASSERT_FALSE(Ui.Progress().empty());
  EXPECT_EQ(Ui.Progress().back(), 0);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Calls.empty());  // no refresh asked for
}

TEST_F(LayerMask, RefusedMaskLeavesNoMaskAndShowsItsMessage) {
  TLayer& l = MakeUniformLayer(4, 3, 100);
  const std::string whole = MaskFile("whole.bmp", 4, 3, 255);
  const std::vector<uint8_t> bytes = ReadBytes(whole);
  std::vector<uint8_t> lying = bytes;
  PutLe32(lying.data() + 22, 3000u);  // height far beyond the rows in the file
  WriteBytes(HomeFile("lying.bmp"), lying);
  // An 8-bit bitmap with a full palette has its pixels at 14 + 40 + 256 * 4 = 1078, so 1077 bytes
  // end inside the palette and no pixel is left.
  WriteBytes(HomeFile("cut.bmp"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 1077));
  WriteBytes(HomeFile("empty.bmp"), {});
  // The source file gets the value 1 while the mapped picture holds 100, so the check after the
  // loop can tell the two apart. The file must also exist here, because the first case offers it
  // as its own mask.
  ASSERT_TRUE(WriteUniformPicture(l.SrcPath, 4, 3, 1));
  const struct {
    std::string path;
    int msg;
  } cases[] = {
      {l.SrcPath, 444},
      {MaskFile("wide.bmp", 5, 3, 255), 168},
      {MaskFile("tall.bmp", 4, 4, 255), 168},
      {HomeFile("cut.bmp"), 442},
      {HomeFile("empty.bmp"), 442},
      {HomeFile("lying.bmp"), 442},
      {HomeFile("missing.bmp"), 659},
  };
  for (const auto& c : cases) {
    Ui.Answer(IDOK);
    // Set again for each case, since every refusal zeroes the pair; otherwise only the first case
    // would prove that the refusal does it.
    l.MaskState = {1, 1};
    int msg = 0;
    EXPECT_EQ(OpenLyrMask(l.Slot, MASK_SHOW_ERROR, c.path, &msg, nullptr), 0) << c.path;
    EXPECT_EQ(msg, c.msg) << c.path;
    EXPECT_FALSE(l.Mask.IsMapped()) << c.path;
    EXPECT_FALSE(fs::exists(l.MaskPath)) << c.path;
    EXPECT_EQ(l.Img.MaskBuf, nullptr) << c.path;
    EXPECT_EQ(l.MaskState.IsMaskOn, 0) << c.path;
    EXPECT_EQ(l.MaskState.MaskMode, 0) << c.path;
    EXPECT_TRUE(l.MaskSrcPath.empty()) << c.path;
    ASSERT_FALSE(Ui.Shown().empty());
    // The second line of the message names the layer's source picture, not the mask file that was
    // refused.
    EXPECT_EQ(Ui.Shown().back().Text, LoadStr(c.msg) + ";\n(" + l.SrcPath + ")");
    EXPECT_EQ(Ui.Shown().back().Caption, "Error");
  }
  // The layer's picture file was never touched.
  EXPECT_EQ(l.Img.GetPixel(0), 100);
  // Without MASK_SHOW_ERROR nothing is shown.
  const size_t shown = Ui.Shown().size();
  EXPECT_EQ(OpenLyrMask(l.Slot, 0, HomeFile("wide.bmp"), nullptr, nullptr), 0);
  EXPECT_EQ(Ui.Shown().size(), shown);
}

// A named pipe or a folder named as a mask is no picture file: it is refused at once with the
// message of a mask that cannot be opened, and nothing waits for a writer of the pipe.
TEST_F(LayerMask, APipeOrAFolderIsRefusedAtOnce) {
  TLayer& l = MakeUniformLayer(4, 3, 100);
  // Opening a pipe for reading normally blocks until a writer appears, and here none ever does.
  // The calls therefore run inside ReturnsAtOnce, which lets the test fail on a wait instead of
  // hanging.
  TNamedPipe pipe(HomeFile("x.bmp"));
  ASSERT_TRUE(pipe.Made());
  const std::string folder = HomeFile("folder.bmp");
  fs::create_directory(folder);
  for (const std::string& path : {pipe.Path, folder}) {
    Ui.Answer(IDOK);
    int msg = 0;
    // Starts as success, like the flag for the copy below, so a call that never delivered its
    // result fails the checks.
    int opened = 1;
    EXPECT_TRUE(pipe.ReturnsAtOnce(
        [&] { opened = OpenLyrMask(l.Slot, MASK_SHOW_ERROR, path, &msg, nullptr); }))
        << path;
    EXPECT_EQ(opened, 0) << path;
    EXPECT_EQ(msg, 659) << path;
    EXPECT_FALSE(l.Mask.IsMapped()) << path;
    EXPECT_FALSE(fs::exists(l.MaskPath)) << path;
    ASSERT_FALSE(Ui.Shown().empty());
    EXPECT_EQ(Ui.Shown().back().Text, LoadStr(659) + ";\n(" + l.SrcPath + ")");
    bool copied = true;
    EXPECT_TRUE(pipe.ReturnsAtOnce([&] { copied = CopyLyrFile(path, HomeFile("copy.bmp")); }));
    EXPECT_FALSE(copied) << path;
    EXPECT_FALSE(fs::exists(HomeFile("copy.bmp"))) << path;
    // The copy must leave neither its target nor a file with the added .tmp ending when the source
    // is refused.
    EXPECT_FALSE(fs::exists(HomeFile("copy.bmp.tmp"))) << path;
  }
}

// A mask file whose rows are stored top-down masks the picture's lines it names: its first row
// is the top line, whichever order the file keeps; the chosen file itself is not changed.
TEST_F(LayerMask, ATopDownMaskMasksTheRowsItNames) {
  const int w = 5, h = 4;
  // The picture: line 0 at the top, stored last.
  auto picture = [](int x, int storedRow) {
    return static_cast<uint8_t>(100 + 10 * storedRow + x);
  };
  // The mask clears the top line and the line below it, at columns 1 and 3 only.
  auto clears = [](int x, int line) { return line < 2 && x % 2 == 1; };
  for (bool cell : {false, true}) {
    TLayer& l = MakeRasterLayer(w, h, picture, cell ? 2 : 0);
    if (cell) {
      l.Material.MtMode = MT_COMBINED;
      l.Material.CombM = 2;
    }
    for (bool topDown : {true, false}) {
      // A negative height is the bitmap format's mark for rows stored top-down; the same picture
      // is written both ways and has to give the same masking.
      TBmpLayout layout{.Width = w, .Height = topDown ? -h : h};
      std::vector<uint8_t> bytes = MakeBmp(layout);
      // Rows are padded to a multiple of 4, so 5 pixels take 8 bytes. The pixels are the last 8 *
      // 4 = 32 bytes, which gives their start without reading the header.
      const size_t stride = 8, first = bytes.size() - stride * h;
      for (int line = 0; line < h; ++line) {
        const int fileRow = topDown ? line : h - 1 - line;
        for (int x = 0; x < w; ++x)
          bytes[first + fileRow * stride + x] = clears(x, line) ? 255 : 0;
      }
      const std::string chosen = HomeFile(topDown ? "down.bmp" : "up.bmp");
      WriteBytes(chosen, bytes);
      l.MaskState = {1, 1};  // on, clearing under nonzero mask pixels
      ASSERT_EQ(OpenLyrMask(l.Slot, 0, chosen, nullptr, nullptr), 1) << topDown << cell;
      EXPECT_EQ(ReadBytes(chosen), bytes);
      for (int line = 0; line < h; ++line)
        for (int x = 0; x < w; ++x) {
          const int stored = h - 1 - line;
          const uint8_t want = clears(x, line) ? 0 : picture(x, stored);
          EXPECT_EQ(l.Img.GetPixel(static_cast<size_t>(stored) * 8 + x), want)
              << "line " << line << " column " << x << (topDown ? " top-down" : "")
              << (cell ? " cell" : "");
        }
      if (cell) {
        // The enlarged mask of the working picture (resampled, so blurred at the edges) clears
        // at its top, not at its bottom.
        EXPECT_GT(l.Mask.GetPixel(7 * 12 + 2), 0) << topDown;
        // The working mask is 10 by 8 with rows of 12 bytes. Row 7 is its top line and row 0 its
        // bottom one; column 2 comes from column 1 of the mask file, which clears at the top only.
        EXPECT_EQ(l.Mask.GetPixel(0 * 12 + 2), 0) << topDown;
      }
    }
  }
}

TEST_F(LayerMask, RefusedWithoutAMappedRasterPicture) {
  const std::string chosen = MaskFile("m.bmp", 4, 3, 255);
  const int vector = AddLayers(1, LF_VECTOR)[0];
  // This raster layer has no picture mapped, so there is nothing a mask could be measured against.
  // With the vector layer, a slot that was not added and a negative one, it covers the refusals
  // that come before any file matters.
  const int bare = AddLayers(1, LF_RASTER)[0];
  for (int slot : {vector, bare, 30, -5})
    EXPECT_EQ(OpenLyrMask(slot, 0, chosen, nullptr, nullptr), 0);
  EXPECT_EQ(CloseLyrMask(vector, false, false, false), 0);
}

TEST_F(LayerMask, NoPathAsksForTheFile) {
  TLayer& l = MakeUniformLayer(4, 3, 100);
  // An empty choice stands for a dialog closed without a file. It is reported through the
  // cancelled flag, which separates it from a failure that also returns 0.
  Ui.ChooseFile("");
  bool cancelled = false;
  EXPECT_EQ(OpenLyrMask(l.Slot, 0, "", nullptr, &cancelled), 0);
  EXPECT_TRUE(cancelled);
  ASSERT_EQ(Ui.FileDialogs().size(), 1u);
  EXPECT_FALSE(Ui.FileDialogs()[0].Save);
  EXPECT_EQ(Ui.FileDialogs()[0].DefaultExt, "bmp");
  EXPECT_EQ(Ui.FileDialogs()[0].Filter, "Bitmap images (*.bmp)|*.bmp||");
  Ui.ChooseFile(MaskFile("m.bmp", 4, 3, 255));
  // The flag is still true from the cancelled call, so the check below shows that a successful
  // opening clears it.
  EXPECT_EQ(OpenLyrMask(l.Slot, 0, "", nullptr, &cancelled), 1);
  EXPECT_FALSE(cancelled);
}

TEST_F(LayerMask, DitherKeepsALowerMaskValueWithProbabilityMOverP) {
  TImgBuf picture, mask;
  const std::string pictPath = HomeFile("p.bmp"), maskPath = HomeFile("k.bmp");
  // First draws of the generator seeded with 1: 41, 18467, 6334, ...; m = 1 under p = 255 is
  // kept while 1 * 32767 / 255 = 128 reaches the draw.
  ASSERT_TRUE(WriteUniformPicture(pictPath, 4, 1, 255));
  ASSERT_TRUE(WriteUniformPicture(maskPath, 4, 1, 1));
  ASSERT_TRUE(Map(picture, pictPath));
  ASSERT_TRUE(Map(mask, maskPath));
  ASSERT_EQ(DitherLyrMask(picture, mask, nullptr), 1);
  EXPECT_EQ(mask.GetPixel(0), 1);
  EXPECT_EQ(mask.GetPixel(1), 0);
  EXPECT_EQ(mask.GetPixel(2), 0);

  // Columns below 128 have p = 200 over m = 100; the others p = 50, which m = 100 is not below.
  const int n = 256;
  auto value = [](int c, int) { return static_cast<uint8_t>(c < 128 ? 200 : 50); };
  ASSERT_TRUE(WritePicture(pictPath, n, n, value));
  ASSERT_TRUE(WriteUniformPicture(maskPath, n, n, 100));
  ASSERT_TRUE(Map(picture, pictPath));
  ASSERT_TRUE(Map(mask, maskPath));
  ASSERT_EQ(DitherLyrMask(picture, mask, nullptr), 1);
  int kept = 0;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      // The index needs no stride because 256 is already a multiple of 4 and the rows have no
      // padding.
      const uint8_t m = mask.GetPixel(static_cast<size_t>(r * n + c));
      if (c >= 128) {
        ASSERT_EQ(m, 100);
      } else {
        ASSERT_TRUE(m == 100 || m == 0);
        kept += m == 100;
      }
    }
  // A draw is kept when it is at most 100 * 32767 / 200 = 16383, which is 16384 of the 32768
  // possible values, or one half. With 128 * 256 = 32768 samples the standard deviation is about
  // 0.003, so 0.02 leaves ample room.
  EXPECT_NEAR(kept / (128.0 * n), 0.5, 0.02);
  const std::vector<uint8_t> first = ReadBytes(maskPath);

  // The same thinning from an offset-coded copy of the picture that carries a mask of its own:
  // the picture is read as stored, without its mask.
  TImgBuf coded(true), ownMask;
  ASSERT_TRUE(WritePicture(HomeFile("pc.bmp"), n, n, value));
  ASSERT_TRUE(Map(coded, HomeFile("pc.bmp")));
  ASSERT_TRUE(WriteUniformPicture(HomeFile("zero.bmp"), n, n, 0));
  ASSERT_TRUE(Map(ownMask, HomeFile("zero.bmp")));
  TMaskState on{1, 0};
  coded.SetMask(&ownMask, &on);
  ASSERT_TRUE(WriteUniformPicture(maskPath, n, n, 100));
  ASSERT_TRUE(Map(mask, maskPath));
  ASSERT_EQ(DitherLyrMask(coded, mask, nullptr), 1);
  // Equal bytes require the same draws in the same order, so each call has to start the generator
  // from the same seed instead of continuing from the last call.
  EXPECT_EQ(ReadBytes(maskPath), first);
}

// Pictures of dots and masks of every kind, of widths around the blocks the thinning passes
// over at once, and one large enough to be thinned in bands side by side (its last band cut
// short): the mask comes out as the rule thins it pixel by pixel in stored order, a draw of the
// generator for each mask value below the picture's.
TEST_F(LayerMask, DitherFollowsTheRulePixelByPixel) {
  const auto hash = [](int c, int r, int salt) {
    uint32_t h = static_cast<uint32_t>(c * 73856093) ^ static_cast<uint32_t>(r * 19349663) ^
                 static_cast<uint32_t>(salt * 83492791);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
  };
  // The widths sit just below, at and above 16, and the padding differs with them: 15 pixels take
  // 16 bytes, 17 take 20. The last size has over four million pixels.
  const std::pair<int, int> sizes[] = {{1, 9}, {15, 9}, {16, 9}, {17, 9}, {40, 9}, {2050, 2100}};
  for (const auto& size : sizes) {
    const int w = size.first, h = size.second;
    const auto dots = [&](int c, int r) {
      const uint32_t v = hash(c, r, 1);
      // A third of the hash values become 0. No mask value is below 0, so these dots must neither
      // change the mask nor use up a draw.
      return static_cast<uint8_t>(v % 3 == 0 ? 0 : v % 256);
    };
    const auto masks = [&](int c, int r) {
      const uint32_t v = hash(c, r, 2);
      // A quarter of the mask is 255, which no picture value exceeds, so these pixels pass through
      // unchanged and use no draw either.
      return static_cast<uint8_t>(v % 4 == 0 ? 255 : v % 256);
    };
    const std::string pictPath = HomeFile("dots.bmp"), maskPath = HomeFile("thin.bmp");
    ASSERT_TRUE(WritePicture(pictPath, w, h, dots));
    ASSERT_TRUE(WritePicture(maskPath, w, h, masks));
    TImgBuf picture(true), mask, expected;
    ASSERT_TRUE(Map(picture, pictPath));
    ASSERT_TRUE(Map(mask, maskPath));
    ASSERT_TRUE(WritePicture(HomeFile("rule.bmp"), w, h, masks));
    ASSERT_TRUE(Map(expected, HomeFile("rule.bmp")));
    // The rule's generator gets the seed 1 that the thinning itself starts from; another seed
    // would keep other pixels.
    TRand15 rng(1);
    const size_t stride = static_cast<size_t>(expected.Stride);
    for (size_t r = 0; r < static_cast<size_t>(h); ++r)
      for (size_t o = r * stride; o < r * stride + static_cast<size_t>(w); ++o) {
        const uint8_t p = picture.GetPixel(o), m = expected.GetPixel(o);
        // Skipping before the draw is part of the rule: one extra draw would shift the results of
        // all later pixels. It also guards the division below, since p is at least 1 once m is
        // less than p.
        if (m >= p) continue;
        // With m = 100 and p = 200 the limit is 3276700 / 200 = 16383, so a draw of 41 keeps the
        // value and one of 18467 sets it to 0.
        const bool keep = static_cast<int>(m) * TRand15::MAX / p >= rng.Next();
        expected.SetPixel(o, keep ? m : 0);
      }
    ASSERT_EQ(DitherLyrMask(picture, mask, nullptr), 1);
    // The comparison covers the padding bytes as well, so a thinning that works on whole blocks
    // may not change what lies behind the row's last pixel.
    for (size_t o = 0; o < stride * static_cast<size_t>(h); ++o)
      ASSERT_EQ(mask.GetPixel(o), expected.GetPixel(o)) << "width " << w << ", offset " << o;
  }
}

TEST_F(LayerMask, DitherRefusesAndCancels) {
  TImgBuf picture, mask, unmapped;
  ASSERT_TRUE(WriteUniformPicture(HomeFile("p.bmp"), 4, 600, 200));
  ASSERT_TRUE(Map(picture, HomeFile("p.bmp")));
  // The mask is one pixel wider than the picture. Its values of 100 lie below the picture's 200,
  // so a thinning that ran anyway could change them.
  ASSERT_TRUE(WriteUniformPicture(HomeFile("k.bmp"), 5, 600, 100));
  ASSERT_TRUE(Map(mask, HomeFile("k.bmp")));
  EXPECT_EQ(DitherLyrMask(picture, unmapped, nullptr), 0);
  EXPECT_EQ(DitherLyrMask(picture, mask, nullptr), 0);  // sizes differ
  EXPECT_EQ(mask.GetPixel(0), 100);

  ASSERT_TRUE(WriteUniformPicture(HomeFile("k.bmp"), 4, 600, 100));
  ASSERT_TRUE(Map(mask, HomeFile("k.bmp")));
  // The poll at row 0 passes, the one at row 256 reports Escape.
  const int polls = Ui.Polls();
  // The scripted UI gathers progress over the whole test, so only the values after this count
  // belong to the cancelled call.
  const size_t progressShown = Ui.Progress().size();
  Ui.PressEscapeAtPoll(2);
  bool cancelled = false;
  EXPECT_EQ(DitherLyrMask(picture, mask, &cancelled), 0);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(Ui.Polls() - polls, 2);
  const std::vector<int> progress = Ui.Progress();
  EXPECT_EQ(std::vector<int>(progress.begin() + static_cast<std::ptrdiff_t>(progressShown),
                             progress.end()),
            (std::vector<int>{0, 0}));
  // The rows are exactly 4 bytes, so this offset is the last pixel of row 599, far beyond the poll
  // at row 256.
  EXPECT_EQ(mask.GetPixel(600 * 4 - 1), 100);  // rows after the cancel were not thinned
}

TEST_F(LayerMask, CellMethodMapsTheCellMaskAndEnlargesTheMask) {
  TLayer& l = MakeUniformLayer(3, 2, 100, 2);
  // These two settings select the cell method, in which the chosen file is mapped at cell size for
  // Img and an enlarged mask is made for WorkImg. They have to be set before the mask is opened.
  l.Material.MtMode = MT_COMBINED;
  l.Material.CombM = 2;
  const std::string chosen = MaskFile("cells.bmp", 3, 2, 255);
  ASSERT_EQ(OpenLyrMask(l.Slot, 0, chosen, nullptr, nullptr), 1);
  EXPECT_EQ(ReadBytes(l.CellMaskPath), ReadBytes(chosen));
  EXPECT_EQ(l.CellMask.Width, 3);
  EXPECT_EQ(l.Mask.Width, 6);
  EXPECT_EQ(l.Mask.Height, 4);
  EXPECT_EQ(l.Mask.GetPixel(0), 255);
  // A width of 6 is stored in rows of 8 bytes, so this is row 3, column 5, the last pixel of the
  // enlarged mask. The enlargement reaches the far corner.
  EXPECT_EQ(l.Mask.GetPixel(3 * 8 + 5), 255);
  EXPECT_EQ(l.Img.MaskBuf, &l.CellMask);
  EXPECT_EQ(l.WorkImg.MaskBuf, &l.Mask);

  // A cell mask of another size than the picture would be read past its end.
  int msg = 0;
  EXPECT_EQ(OpenLyrMask(l.Slot, 0, MaskFile("c4.bmp", 4, 2, 255), &msg, nullptr), 0);
  EXPECT_EQ(msg, 168);
  EXPECT_FALSE(l.CellMask.IsMapped());
  EXPECT_FALSE(fs::exists(l.CellMaskPath));

  // A cut cell mask file is refused by its header.
  const std::vector<uint8_t> bytes = ReadBytes(chosen);
  // One stored row is 3 pixels padded to 4 bytes, so exactly the last of the two rows is gone
  // while the header still promises both.
  WriteBytes(HomeFile("cut.bmp"), std::vector<uint8_t>(bytes.begin(), bytes.end() - 4));
  EXPECT_EQ(OpenLyrMask(l.Slot, 0, HomeFile("cut.bmp"), &msg, nullptr), 0);
  EXPECT_EQ(msg, 442);
  EXPECT_FALSE(l.CellMask.IsMapped());

  // Escape during the enlargement: cancelled without a message.
  Ui.PressEscape();
  bool cancelled = false;
  // The message number still holds 442 from the call above, so the 0 checked below is written by
  // this call. A cancel is no error, even with MASK_SHOW_ERROR.
  EXPECT_EQ(OpenLyrMask(l.Slot, MASK_SHOW_ERROR, chosen, &msg, &cancelled), 0);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(msg, 0);
  EXPECT_FALSE(l.Mask.IsMapped());
}

TEST_F(LayerMask, LayoutMaskLivesBesideTheLayerFile) {
  gLayers->IsLayout = 1;
  const std::string layerFile = HomeFile("plate__logo.bmp");
  const std::string inPlace = HomeFile("plate__logo_mask.bmp");
  TLayer& l = MakeUniformLayer(4, 3, 100);
  // In a layout the mask's place follows from this path: plate__logo.bmp has its mask in
  // plate__logo_mask.bmp. The path must be set before the mask is opened.
  l.SrcPath = layerFile;
  ASSERT_TRUE(WriteUniformPicture(layerFile, 4, 3, 100));

  // The layout's own mask file is used where it is.
  ASSERT_TRUE(WriteUniformPicture(inPlace, 4, 3, 250));
  const ino_t before = Inode(inPlace);
  ASSERT_EQ(OpenLyrMask(l.Slot, 0, inPlace, nullptr, nullptr), 1);
  EXPECT_EQ(l.MaskSrcPath, inPlace);
  // The same inode means the file was mapped where it lies and not replaced by a copy of itself.
  EXPECT_EQ(Inode(inPlace), before);
  EXPECT_EQ(MaskValue(l), 250);

  // A refused file leaves the layout's mask file as it was.
  const std::vector<uint8_t> kept = ReadBytes(inPlace);
  // The wide file would have to go to the name that already holds the layout's mask, so its size
  // has to be refused before that file is replaced.
  EXPECT_EQ(OpenLyrMask(l.Slot, MASK_NO_ASK, MaskFile("wide.bmp", 5, 3, 9), nullptr, nullptr), 0);
  EXPECT_EQ(ReadBytes(inPlace), kept);

  // Any other file is copied to that name.
  const std::string other = MaskFile("elsewhere.bmp", 4, 3, 240);
  ASSERT_EQ(OpenLyrMask(l.Slot, 0, other, nullptr, nullptr), 1);
  // The recorded source is the layout's own file and not the one the user chose, so later work no
  // longer depends on the chosen file.
  EXPECT_EQ(l.MaskSrcPath, inPlace);
  EXPECT_EQ(ReadBytes(inPlace), ReadBytes(other));
  EXPECT_EQ(MaskValue(l), 240);

  // Closing in a layout deletes the layout's mask file, never the file it came from.
  l.MaskState = {1, 1};
  // MASK_CLOSE turns the opening call into a closing one, and the path is left empty. Both fields
  // of the mask state return to 0.
  ASSERT_EQ(OpenLyrMask(l.Slot, MASK_CLOSE, "", nullptr, nullptr), 1);
  EXPECT_FALSE(l.Mask.IsMapped());
  EXPECT_EQ(l.MaskState.IsMaskOn, 0);
  EXPECT_EQ(l.MaskState.MaskMode, 0);
  EXPECT_FALSE(fs::exists(inPlace));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(layerFile));
}

TEST_F(LayerMask, LayoutLayerFileNamedAsAMaskIsNotOverwritten) {
  gLayers->IsLayout = 1;
  TLayer& l = MakeUniformLayer(4, 3, 100);
  // The layer's own file already ends in _mask. Message 444 is the one also given when a layer's
  // picture is chosen as its own mask, and the file has to keep every byte.
  l.SrcPath = HomeFile("plate__x_mask.bmp");
  ASSERT_TRUE(WriteUniformPicture(l.SrcPath, 4, 3, 100));
  const std::vector<uint8_t> before = ReadBytes(l.SrcPath);
  int msg = 0;
  EXPECT_EQ(OpenLyrMask(l.Slot, 0, MaskFile("m.bmp", 4, 3, 255), &msg, nullptr), 0);
  EXPECT_EQ(msg, 444);
  EXPECT_EQ(ReadBytes(l.SrcPath), before);
}

TEST_F(LayerMask, ClosingOutsideALayoutKeepsTheMaskSource) {
  TLayer& l = MakeUniformLayer(4, 3, 100);
  const std::string chosen = MaskFile("m.bmp", 4, 3, 255);
  ASSERT_EQ(OpenLyrMask(l.Slot, 0, chosen, nullptr, nullptr), 1);
  ASSERT_EQ(OpenLyrMask(l.Slot, MASK_CLOSE, "", nullptr, nullptr), 1);
  // Outside a layout MaskPath is a working copy, so closing can delete it while the chosen file
  // stays with the user.
  EXPECT_FALSE(fs::exists(l.MaskPath));
  EXPECT_TRUE(fs::exists(chosen));
  EXPECT_TRUE(l.MaskSrcPath.empty());
}

// Adds a repeat pass to a layer with an open mask, for the rules that hold for the group. The mask
// is opened before the pass is linked, so linking itself has to share it.
class LayerMaskGroup : public LayerMask {
 protected:
  void SetUp() override {
    LayerMask::SetUp();
    Base = &MakeUniformLayer(4, 3, 100);
    Chosen = MaskFile("m.bmp", 4, 3, 255);
    ASSERT_EQ(OpenLyrMask(Base->Slot, 0, Chosen, nullptr, nullptr), 1);
    // Base is a pointer into the layer table and is used after this call, so the fixture relies on
    // added layers not moving the present ones.
    Pass = &gLayers->GetLyr(AddLayers(1, LF_RASTER | LF_REPEAT)[0]);
    Pass->LinkRepeatPass(*Base, nullptr);
  }
  TLayer* Base = nullptr;
  TLayer* Pass = nullptr;
  std::string Chosen;
};

TEST_F(LayerMaskGroup, ClosingAPassMaskAsksAndCancelLeavesAllAsItWas) {
  ASSERT_TRUE(Pass->Mask.IsShared);
  Ui.Answer(IDCANCEL);
  EXPECT_EQ(CloseLyrMask(Pass->Slot, true, false, true), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(422));
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  // Only the button and default bits are compared, so the icon is left open. The second button of
  // OK and Cancel is Cancel, which makes keeping the mask the default.
  EXPECT_EQ(Ui.Shown()[0].Flags & (MB_TYPEMASK | MB_DEFMASK), MB_OKCANCEL | MB_DEFBUTTON2);
  EXPECT_TRUE(Base->Mask.IsAttached());
  EXPECT_TRUE(Pass->Mask.IsMapped());
  EXPECT_EQ(Pass->Img.MaskBuf, &Base->Mask);
  EXPECT_TRUE(fs::exists(Base->MaskPath));
  EXPECT_EQ(Base->MaskSrcPath, Chosen);

  Ui.Answer(IDOK);
  // The call names the pass, yet the base loses its mask and mask file as well, because the pass
  // only shares them.
  EXPECT_EQ(CloseLyrMask(Pass->Slot, true, false, true), 1);
  for (TLayer* l : {Base, Pass}) {
    EXPECT_FALSE(l->Mask.IsMapped());
    EXPECT_EQ(l->Img.MaskBuf, nullptr);
    EXPECT_TRUE(l->MaskSrcPath.empty());
  }
  EXPECT_FALSE(fs::exists(Base->MaskPath));
  EXPECT_TRUE(fs::exists(Chosen));
}

TEST_F(LayerMaskGroup, NoQuestionWithoutAskOrWithoutAnOpenMask) {
  EXPECT_EQ(CloseLyrMask(Base->Slot, false, false, false), 1);
  EXPECT_FALSE(Pass->Mask.IsMapped());
  // Closing again still returns 1: having no mask open on a raster layer counts as success, unlike
  // the vector layer's 0.
  EXPECT_EQ(CloseLyrMask(Base->Slot, true, false, false), 1);  // nothing open: no question
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(LayerMaskGroup, OpeningOnAPassOpensForTheBaseAndShares) {
  // Replacing the group's mask asks first; Cancel keeps the old one.
  Ui.Answer(IDCANCEL);
  bool cancelled = false;
  const std::string next = MaskFile("n.bmp", 4, 3, 200);
  EXPECT_EQ(OpenLyrMask(Pass->Slot, 0, next, nullptr, &cancelled), 0);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(Base->MaskSrcPath, Chosen);
  EXPECT_EQ(MaskValue(*Base), 255);

  // MASK_NO_ASK skips the question about the group, so no answer is queued for this call.
  ASSERT_EQ(OpenLyrMask(Pass->Slot, MASK_NO_ASK, next, nullptr, nullptr), 1);
  EXPECT_EQ(Base->MaskSrcPath, next);
  EXPECT_EQ(Pass->MaskSrcPath, next);
  EXPECT_TRUE(Pass->Mask.IsShared);
  EXPECT_EQ(Pass->Img.MaskBuf, &Base->Mask);
  // The pixels are the base's but the state is the pass's own, so a pass can switch or invert the
  // shared mask by itself.
  EXPECT_EQ(Pass->Img.MaskOwner, &Pass->MaskState);
  EXPECT_EQ(MaskValue(*Pass), 200);
  // The pass closes only its own view of the files.
  Pass->CloseMaskBufs(false);
  EXPECT_TRUE(fs::exists(Base->MaskPath));
  EXPECT_TRUE(Base->Mask.IsAttached());
}

TEST_F(LayerMaskGroup, DeletingTheBaseClosesTheGroupMask) {
  // The path is copied because the base's layer is gone when it is checked below.
  const std::string maskFile = Base->MaskPath;
  // Deletion takes a position in the display order and not a slot, hence the lookup.
  ASSERT_GE(gLayers->DeleteLyrAt(gLayers->GetLyrPos(Base->Slot), true), 0);
  EXPECT_FALSE(fs::exists(maskFile));
  EXPECT_FALSE(Pass->Mask.IsMapped());
  EXPECT_TRUE(Ui.Shown().empty());
}

// Starts from an open mask of value 200, switched on with mode 0. The reload calls then either
// record a new mask file or exchange the open one with the layer's undo entry.
class LayerMaskUndo : public LayerMask {
 protected:
  void SetUp() override {
    LayerMask::SetUp();
    L = &MakeUniformLayer(4, 3, 100);
    ASSERT_EQ(OpenLyrMask(L->Slot, 0, MaskFile("a.bmp", 4, 3, 200), nullptr, nullptr), 1);
    L->MaskState = {1, 0};
  }
  static std::string DocFile(const char* name) {
    std::string n = name;
    MakeCfgFileName(n);
    return GetDataPath(n);
  }
  TLayer* L = nullptr;
};

TEST_F(LayerMaskUndo, RecordUndoAndRedoExchangeMaskFileAndState) {
  TUndoSlot& entry = GetUndoSlot(L->Slot);
  const std::string next = MaskFile("b.bmp", 4, 3, 150);
  // Recording moves files instead of copying them: b.bmp becomes the layer's mask and is gone from
  // its old place, and the former mask with its 200 goes to the undo path.
  ASSERT_EQ(ReloadLyrImages(L->Slot, next, false, false, false), 1);
  EXPECT_EQ(entry.MaskState, MASK_UNDO_ON);
  EXPECT_FALSE(fs::exists(next));
  EXPECT_EQ(MaskValue(*L), 150);
  EXPECT_EQ(L->Img.MaskBuf, &L->Mask);
  {
    // The block ends this mapping before the undo below exchanges the file it shows.
    TImgBuf undone;
    ASSERT_TRUE(Map(undone, entry.UndoMaskPath));
    EXPECT_EQ(undone.GetPixel(0), 200);
  }

  // Mode 1 differs from the recorded mode 0, so the exchange of the state can be seen: undo brings
  // back 0 and leaves the entry inverted, and redo brings back 1.
  L->MaskState = {1, 1};
  ASSERT_EQ(ReloadLyrImages(L->Slot, "", true, false, false), 1);  // undo
  EXPECT_EQ(MaskValue(*L), 200);
  EXPECT_EQ(L->MaskState.IsMaskOn, 1);
  EXPECT_EQ(L->MaskState.MaskMode, 0);
  EXPECT_EQ(entry.MaskState, MASK_UNDO_INVERTED);
  ASSERT_EQ(ReloadLyrImages(L->Slot, "", true, false, false), 1);  // redo
  EXPECT_EQ(MaskValue(*L), 150);
  EXPECT_EQ(L->MaskState.MaskMode, 1);
  EXPECT_FALSE(fs::exists(DocFile("imgxm.kwv")));
}

TEST_F(LayerMaskUndo, UndoWithoutAnUndoFileMovesTheMaskAway) {
  TUndoSlot& entry = GetUndoSlot(L->Slot);
  // The entry now says that there was no mask before, so undo has to remove the present one. It is
  // kept at the undo path, which is what the redo below needs.
  entry.MaskState = MASK_UNDO_NONE;
  ASSERT_EQ(ReloadLyrImages(L->Slot, "", true, false, false), 1);
  EXPECT_FALSE(L->Mask.IsMapped());
  EXPECT_FALSE(fs::exists(L->MaskPath));
  EXPECT_TRUE(fs::exists(entry.UndoMaskPath));
  EXPECT_EQ(L->MaskState.IsMaskOn, 0);
  // Redo brings it back.
  ASSERT_EQ(ReloadLyrImages(L->Slot, "", true, false, false), 1);
  EXPECT_EQ(MaskValue(*L), 200);
  EXPECT_EQ(L->MaskState.IsMaskOn, 1);
}

TEST_F(LayerMaskUndo, RepeatPassesFollowTheExchangedMask) {
  TLayer& pass = gLayers->GetLyr(AddLayers(1, LF_RASTER | LF_REPEAT)[0]);
  pass.LinkRepeatPass(*L, nullptr);
  ASSERT_EQ(ReloadLyrImages(L->Slot, MaskFile("b.bmp", 4, 3, 150), false, false, false), 1);
  EXPECT_EQ(MaskValue(pass), 150);
  EXPECT_EQ(pass.Img.MaskBuf, &L->Mask);
  // The entry is made to say that no mask existed and its file is removed to match, so this undo
  // takes the mask from the base and has to take it from the pass too.
  GetUndoSlot(L->Slot).MaskState = MASK_UNDO_NONE;
  DeleteLyrFile(GetUndoSlot(L->Slot).UndoMaskPath);
  ASSERT_EQ(ReloadLyrImages(L->Slot, "", true, false, false), 1);
  EXPECT_FALSE(pass.Mask.IsMapped());
  EXPECT_EQ(ReloadLyrImages(pass.Slot, "", true, false, false), 0);  // the base's files
}

TEST_F(LayerMaskUndo, UndoToTheOpenFileTakesTheOpenedMask) {
  TUndoSlot& entry = GetUndoSlot(L->Slot);
  // Three bytes cannot be a picture. The undo succeeds all the same, so it does not read this
  // file, and it removes it.
  WriteBytes(entry.UndoMaskPath, {1, 2, 3});
  ASSERT_TRUE(WriteUniformPicture(DocFile("imgusm.kwv"), 4, 3, 120));
  ASSERT_EQ(ReloadLyrImages(L->Slot, "", true, true, false), 1);
  EXPECT_EQ(MaskValue(*L), 120);
  EXPECT_FALSE(fs::exists(entry.UndoMaskPath));
  // The opened mask file remains after use, unlike a recorded file, which is moved away.
  EXPECT_TRUE(fs::exists(DocFile("imgusm.kwv")));
}

TEST_F(LayerMaskUndo, RecordingWithoutAMaskAndABrokenMaskFile) {
  TUndoSlot& entry = GetUndoSlot(L->Slot);
  ASSERT_EQ(CloseLyrMask(L->Slot, false, false, false), 1);
  // Stands for a file left by an earlier step. Recording without a mask has to delete it, or the
  // undo path would still hold a mask the entry denies.
  WriteBytes(entry.UndoMaskPath, {1});
  ASSERT_EQ(ReloadLyrImages(L->Slot, "", false, false, false), 1);
  EXPECT_EQ(entry.MaskState, MASK_UNDO_NONE);
  EXPECT_FALSE(fs::exists(entry.UndoMaskPath));
  EXPECT_FALSE(L->Mask.IsMapped());

  // A mask file that is not a picture of the layer's size fails without a mask left.
  WriteBytes(HomeFile("cut.bmp"), std::vector<uint8_t>(500, 7));
  EXPECT_EQ(ReloadLyrImages(L->Slot, HomeFile("cut.bmp"), false, false, true), 0);
  EXPECT_FALSE(L->Mask.IsMapped());
  ASSERT_TRUE(WriteUniformPicture(HomeFile("wide.bmp"), 9, 3, 200));
  EXPECT_EQ(ReloadLyrImages(L->Slot, HomeFile("wide.bmp"), false, false, true), 0);
  EXPECT_EQ(L->Img.MaskBuf, nullptr);
}

TEST_F(LayerMask, SaveMaskCopiesItsSourceAndOpensTheCopy) {
  TLayer& l = MakeUniformLayer(4, 3, 100);
  const std::string chosen = MaskFile("m.bmp", 4, 3, 255);
  ASSERT_EQ(OpenLyrMask(l.Slot, 0, chosen, nullptr, nullptr), 1);
  const std::string target = HomeFile("saved.bmp");
  Ui.ChooseFile(target);
  SaveLyrMask(l.Slot);
  ASSERT_EQ(Ui.FileDialogs().size(), 1u);
  EXPECT_TRUE(Ui.FileDialogs()[0].Save);
  // The dialog proposes the present source of the mask, and after a successful copy the target
  // takes over as that source.
  EXPECT_EQ(Ui.FileDialogs()[0].FileName, chosen);
  EXPECT_EQ(ReadBytes(target), ReadBytes(chosen));
  EXPECT_EQ(l.MaskSrcPath, target);
  EXPECT_EQ(Ui.StatusText(), "Image mask has been successfully copied to file \"" + target + "\"");

  // A copy that cannot be written: 505, the mask stays as it was.
  Ui.ChooseFile(HomeFile("no/such/folder/x.bmp"));
  Ui.Answer(IDOK);
  SaveLyrMask(l.Slot);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Copy image error");
  EXPECT_EQ(l.MaskSrcPath, target);
  EXPECT_TRUE(l.Mask.IsMapped());

  // Without an open mask nothing is asked.
  ASSERT_EQ(CloseLyrMask(l.Slot, false, false, false), 1);
  SaveLyrMask(l.Slot);
  // The count stays at the two dialogs of the saves above, so the third call returned before
  // asking.
  EXPECT_EQ(Ui.FileDialogs().size(), 2u);
}

TEST_F(LayerMask, ChangedMaskRefreshesWhatShowsTheLayer) {
  TLayer& other = MakeUniformLayer(4, 3, 100);
  // Made last, so this is the current layer. Only for it are the preview and the trace or contour
  // renewed; a change to the other layer asks just for the view.
  TLayer& cur = MakeUniformLayer(4, 3, 100);
  const struct {
    int slot;
    bool layout;
    std::vector<std::string> calls;
  } cases[] = {
      {cur.Slot, false, {"stop preview", "trace 1 -1", "preview 2", "view 4"}},
      {cur.Slot, true, {"stop preview", "contour 4", "view 4"}},
      {other.Slot, false, {"view 4"}},
  };
  for (const auto& c : cases) {
    Calls.clear();
    Frame.LayoutView = c.layout;
    gLayers->PreviewChangedMask = 0;
    OnLyrMaskChanged(c.slot);
    EXPECT_EQ(Calls, c.calls) << c.slot << " " << c.layout;
    // The layer's preview bit is set in all cases, also for the layer that is not current, whose
    // preview is not redrawn here.
    EXPECT_TRUE(gLayers->PreviewChangedMask & (1u << c.slot));
  }
  // MASK_REFRESH asks for the same after opening.
  Frame.LayoutView = false;
  Calls.clear();
  ASSERT_EQ(OpenLyrMask(cur.Slot, MASK_REFRESH, MaskFile("m.bmp", 4, 3, 255), nullptr, nullptr), 1);
  // Without MASK_REFRESH an opening records no calls at all, as the first mask test expects, so
  // this one comes from the flag.
  EXPECT_EQ(Calls.back(), "view 4");
}

}  // namespace
