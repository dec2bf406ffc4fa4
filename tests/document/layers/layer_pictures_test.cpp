/*
 * Checks how a raster layer's pictures are chosen, read, measured and replaced. A layer holds the
 * picture itself and, once it has been worked, a working picture at its own scale; mode, view,
 * zoom and preview state decide which of them a call returns. The later tests go down to the
 * files: reopening copies a file over the layer's own one before mapping it, broken files are
 * refused, and the header for the view is built from the mapped file. Pixels carry their column
 * and stored row, so an expected value also proves where it was read.
 */
#include "document/layers/layer_pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/files/le_bytes.h"
#include "document/layer_pictures_test_env.h"
#include "support/file_contents.h"
#include "support/options_guard.h"

namespace {

using LayerPictures = TLayerPictureTest;

// Column and stored row in one value, so a read tells where it came from.
uint8_t Where(int c, int r) { return static_cast<uint8_t>(r * 16 + c); }

// The fourth argument of MakeRasterLayer scales the working picture: 5 by 3 at factor 2 gives the
// 10 by 6 expected when the first argument of the size calls is true. With false the size stays
// that of the picture, and a layer without a working picture gives its own size either way.
TEST_F(LayerPictures, BufferAndSizeFollowTheWorkingPictureWhenMapped) {
  TLayer& plain = MakeRasterLayer(5, 3, Where);
  TLayer& worked = MakeRasterLayer(5, 3, Where, 2);
  EXPECT_EQ(GetLyrImgBuf(plain.Slot), &plain.Img);
  EXPECT_EQ(GetLyrImgBuf(worked.Slot), &worked.WorkImg);
  EXPECT_EQ(GetLyrImgBuf(-1), &worked.WorkImg);  // the current layer
  EXPECT_EQ(GetLyrImgWidth(true, worked.Slot), 10);
  EXPECT_EQ(GetLyrImgHeight(true, worked.Slot), 6);
  EXPECT_EQ(GetLyrImgWidth(false, worked.Slot), 5);
  EXPECT_EQ(GetLyrImgHeight(false, worked.Slot), 3);
  EXPECT_EQ(GetLyrImgWidth(true, plain.Slot), 5);

  // Four ways to have no picture: a vector layer, slot 29 that exists but is unused, slot 30 just
  // past the table, and a negative number other than -1. All give a null buffer and size 0, so
  // callers can ask without checking the slot first.
  const int vector = AddLayers(1, LF_VECTOR)[0];
  for (int slot : {vector, 29, 30, -3}) {
    EXPECT_EQ(GetLyrImgBuf(slot), nullptr) << slot;
    EXPECT_EQ(GetLyrImgWidth(false, slot), 0) << slot;
    EXPECT_EQ(GetLyrImgHeight(true, slot), 0) << slot;
  }
}

TEST_F(LayerPictures, PlaceholderIsRefused) {
  // The placeholder occupies a slot, yet it must not pass as a raster layer. The pixel read
  // answers -1, which no 8-bit pixel can be mistaken for.
  gLayers->MakePlaceholder(-1, nullptr);
  EXPECT_EQ(GetRasterLyr(-1), nullptr);
  EXPECT_EQ(GetLyrPixelAt(0, 0), -1);
}

TEST_F(LayerPictures, PixelUnderTheMouseCountsRowsFromTheTopAndClamps) {
  MakeRasterLayer(5, 3, Where);
  // Stored rows run from the bottom up, so in a picture of 3 rows the mouse row y reads stored row
  // 2 - y. (0, 0) therefore gives 2 * 16 + 0 = 32, and (99, 99) is clamped to (4, 2), which is
  // stored row 0 and gives 4.
  const struct {
    int x, y, want;
  } cases[] = {
      {0, 0, Where(0, 2)},   {4, 2, Where(4, 0)},   {2, 1, Where(2, 1)},
      {-7, -1, Where(0, 2)}, {99, 99, Where(4, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(GetLyrPixelAt(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(LayerPictures, PixelUnderTheMouseComesFromTheWorkingPictureOutsideTheLayoutView) {
  TLayer& l = MakeRasterLayer(5, 3, Where, 1);
  // Where gives at most 36 in a 5 by 3 picture, so 255 can only come from the working picture. The
  // layout view then switches to the picture itself, where (1, 1) is 1 * 16 + 1 = 17.
  EXPECT_EQ(GetLyrPixelAt(1, 1), 255);
  Frame.LayoutView = true;
  EXPECT_EQ(GetLyrPixelAt(1, 1), Where(1, 1));
  // Read through the picture's mask.
  ASSERT_TRUE(WriteUniformPicture(l.MaskPath, 5, 3, 7));
  ASSERT_TRUE(Map(l.Mask, l.MaskPath));
  // The picture receives pointers to the mask and its state, so switching IsMaskOn on afterwards
  // takes effect without another call. The read then gives the mask's 7 in place of 17.
  l.Img.SetMask(&l.Mask, &l.MaskState);
  l.MaskState.IsMaskOn = 1;
  EXPECT_EQ(GetLyrPixelAt(1, 1), 7);
}

// With a cell of 2 the mouse position is the corner of a 2 by 2 square that reaches right and
// down, and the largest value wins: Where(2, 2) = 34 in the first case. At the corner (4, 3) the
// square shrinks to the one pixel with value 4. High resolution and the layout view both skip the
// square and read the single pixel, 33.
TEST_F(LayerPictures, CellMethodGivesTheLargestValueOfTheCellSquare) {
  TLayer& l = MakeRasterLayer(5, 4, Where);
  l.Material.MtMode = MT_COMBINED;
  l.Material.CombM = 2;
  // (1, 1) from the top covers stored rows 2 and 1, columns 1 and 2.
  EXPECT_EQ(GetLyrPixelAt(1, 1), Where(2, 2));
  // At the edge the square is clamped into the picture.
  EXPECT_EQ(GetLyrPixelAt(4, 3), Where(4, 0));
  XOptions.IsHiResComb = 1;
  EXPECT_EQ(GetLyrPixelAt(1, 1), Where(1, 2));
  XOptions.IsHiResComb = 0;
  Frame.LayoutView = true;
  EXPECT_EQ(GetLyrPixelAt(1, 1), Where(1, 2));
}

TEST(WholeZoom, ByMethodSubModeAndCellSize) {
  TFakeMainFrame frame;
  TOptionsGuard options;
  XOptions.Mode = MD_ENGRAVE;
  // The expected values follow a step of 100 for the dot method and for amplitude with sub-mode 2,
  // while amplitude with sub-mode 0 refuses even 200. A cell of 3 accepts 300 and refuses 200,
  // unless high resolution is on, when 200 is accepted again.
  const struct {
    int method, subMode, cell, hiRes, zoom;
    bool want;
  } cases[] = {
      {MT_DOT, 0, 0, 0, 200, true},        {MT_DOT, 0, 0, 0, 150, false},
      {MT_AMPLITUDE, 0, 0, 0, 200, false}, {MT_AMPLITUDE, 2, 0, 0, 300, true},
      {MT_COMBINED, 0, 3, 0, 300, true},   {MT_COMBINED, 0, 3, 0, 200, false},
      {MT_COMBINED, 0, 3, 1, 200, true},   {MT_VECTOR, 0, 0, 0, 100, false},
  };
  for (const auto& c : cases) {
    TMaterial m;
    m.MtMode = c.method;
    m.AmpRaster = c.subMode;
    m.CombM = c.cell;
    XOptions.IsHiResComb = c.hiRes;
    EXPECT_EQ(IsWholeZoom(m, c.zoom), c.want) << c.method << " " << c.zoom;
  }
  TMaterial dot;
  // Outside the engraving mode even zoom 100 does not count as whole.
  XOptions.Mode = MD_MILL;
  EXPECT_FALSE(IsWholeZoom(dot, 100));
}

TEST_F(LayerPictures, ShownPictureAndItsDisplayedSize) {
  TLayer& l = MakeRasterLayer(40, 20, Where, 2);
  TImgBuf preview;
  // The preview borrows this memory; the vector stays its owner.
  std::vector<uint8_t> pixels(400 * 200);
  preview.Pixels = pixels.data();
  preview.Width = 400;
  preview.Height = 200;
  preview.Stride = 400;
  struct TCase {
    int method, cell, hiRes, zoom;
    bool shown, ready, noPreview;
    const TImgBuf* want;
    int w, h;
  };
  // The working picture is 80 by 40, so zoom 200 shows it at 160 by 80, while 150 falls back to
  // the picture at 60 by 30. The 400 wide preview is divided by 4 for the dot method (100 at zoom
  // 100), by the cell of 3 for the cell method (400 * 1.5 / 3 = 200) and not at all in high
  // resolution (400 * 0.5 = 200). Fractions are cut: 40 * 0.33 gives 13 and 20 * 0.33 gives 6. A
  // preview that is not ready, or not wanted by the caller, gives way to the working picture.
  const TCase cases[] = {
      {MT_DOT, 0, 0, 200, false, false, false, &l.WorkImg, 160, 80},
      {MT_DOT, 0, 0, 150, false, false, false, &l.Img, 60, 30},
      {MT_DOT, 0, 0, 100, true, true, false, &preview, 100, 50},
      {MT_DOT, 0, 0, 100, true, false, false, &l.WorkImg, 80, 40},
      {MT_DOT, 0, 0, 100, true, true, true, &l.WorkImg, 80, 40},
      {MT_COMBINED, 3, 0, 150, true, true, false, &preview, 200, 100},
      {MT_COMBINED, 3, 1, 50, true, true, false, &preview, 200, 100},
      {MT_COMBINED, 3, 0, 300, false, false, false, &l.Img, 120, 60},
      {MT_DOT, 0, 0, 33, false, false, false, &l.Img, 13, 6},
  };
  for (const TCase& c : cases) {
    l.Material.MtMode = c.method;
    l.Material.CombM = c.cell;
    XOptions.IsHiResComb = c.hiRes;
    const TShownImage s = GetShownLyrImage({c.zoom, c.shown, c.ready, &preview}, c.noPreview);
    EXPECT_EQ(s.Img, c.want) << c.method << " " << c.zoom;
    EXPECT_EQ(s.Width, c.w) << c.method << " " << c.zoom;
    EXPECT_EQ(s.Height, c.h) << c.method << " " << c.zoom;
  }
  // Outside the engraving mode the picture, at the zoom.
  l.Material.MtMode = MT_DOT;
  // A shown and ready preview is passed on purpose: in milling it must be ignored, and the width
  // is simply 40 * 2 = 80.
  XOptions.Mode = MD_MILL;
  const TShownImage s = GetShownLyrImage({200, true, true, &preview}, false);
  EXPECT_EQ(s.Img, &l.Img);
  EXPECT_EQ(s.Width, 80);
  // The vector is declared after the preview and so destroyed before it. Clearing the pointer
  // keeps the preview from ending its life with an address of freed memory.
  preview.Pixels = nullptr;
}

// ReadLyrViewState gathers zoom and preview flags from separate services into one value, which
// GetShownLyrImage takes as an argument. That is why the test above could build such values by
// hand.
TEST_F(LayerPictures, ViewStateComesFromThePictureServices) {
  View2D.Zoom = 250;
  StonePreview.PreviewShown = true;
  StonePreview.PreviewReady = true;
  const TLyrViewState v = ReadLyrViewState();
  EXPECT_EQ(v.Zoom, 250);
  EXPECT_TRUE(v.ShowsStonePreview);
  EXPECT_TRUE(v.IsStonePreviewReady);
  EXPECT_EQ(GetShownLyrImage(v, false).Img, nullptr);  // no current raster layer
}

TEST_F(LayerPictures, ReopenCopiesOverThePictureOrMaskFileAndMapsIt) {
  TLayer& l = MakeRasterLayer(4, 3, Where);
  const std::string other = HomeFile("other.bmp");
  ASSERT_TRUE(WriteUniformPicture(other, 6, 2, 99));
  // Size and grey value both differ from the 4 by 3 original, so the checks below can tell that
  // the new content was mapped and that the layer's own file was overwritten with it.
  ASSERT_EQ(ReopenLyrImgFile(other, l.Slot, false), 1);
  EXPECT_EQ(l.Img.Width, 6);
  EXPECT_EQ(l.Img.GetPixel(0), 99);
  EXPECT_EQ(ReadBytes(l.ImgPath), ReadBytes(other));
  // The file already in place is mapped as it is.
  EXPECT_EQ(ReopenLyrImgFile(l.ImgPath, l.Slot, false), 1);
  EXPECT_EQ(l.Img.Width, 6);

  // With the last argument true the file goes to a mask, and the material's method decides which
  // one: the cell mask for the combined method, the ordinary mask here.
  ASSERT_EQ(ReopenLyrImgFile(other, l.Slot, true), 1);
  EXPECT_TRUE(l.Mask.IsAttached());
  EXPECT_FALSE(l.CellMask.IsAttached());
  // Detached first, so that the later check on this mask shows that the second reopen left it
  // alone.
  l.Mask.AttachFile(nullptr);
  l.Material.MtMode = MT_COMBINED;
  ASSERT_EQ(ReopenLyrImgFile(other, l.Slot, true), 1);
  EXPECT_TRUE(l.CellMask.IsAttached());
  EXPECT_FALSE(l.Mask.IsAttached());
  EXPECT_EQ(ReadBytes(l.CellMaskPath), ReadBytes(other));
}

TEST_F(LayerPictures, ReopenRefusesMissingBrokenFilesAndRepeatPasses) {
  TLayer& l = MakeRasterLayer(4, 3, Where);
  EXPECT_EQ(ReopenLyrImgFile(HomeFile("missing.bmp"), l.Slot, false), 0);
  EXPECT_TRUE(l.Img.IsAttached());  // nothing was touched

  // A good file taken from the layer itself is the base of the broken ones, so each differs from a
  // valid picture in one known way. Rows of 4 pixels take 4 bytes, so cutting 8 bytes loses two of
  // the three rows.
  std::vector<uint8_t> whole = ReadBytes(l.ImgPath);
  const std::vector<std::vector<uint8_t>> broken = {
      {},                                                       // empty
      {'B', 'M', 1, 2, 3},                                      // cut inside the file header
      std::vector<uint8_t>(whole.begin(), whole.begin() + 60),  // cut inside the palette
      std::vector<uint8_t>(whole.begin(), whole.end() - 8),     // rows missing
  };
  const std::string bad = HomeFile("bad.bmp");
  for (size_t i = 0; i < broken.size(); ++i) {
    WriteBytes(bad, broken[i]);
    EXPECT_EQ(ReopenLyrImgFile(bad, l.Slot, true), 0) << i;
    EXPECT_FALSE(l.Mask.IsMapped()) << i;
  }
  // A header that claims a larger picture than the file holds.
  std::vector<uint8_t> lying = whole;
  // Offset 18 is the width field: 14 bytes of file header, then 4 bytes into the info header. The
  // file has the bytes for a width of 4, not 4000, and must be refused before anything reads past
  // its end.
  PutLe32(lying.data() + 18, 4000u);
  WriteBytes(bad, lying);
  EXPECT_EQ(ReopenLyrImgFile(bad, l.Slot, true), 0);

  // The bad file holds valid bytes again, so the refusal can only come from the layer being a
  // repeat pass.
  const int pass = AddLayers(1, LF_RASTER | LF_REPEAT)[0];
  WriteBytes(bad, whole);
  EXPECT_EQ(ReopenLyrImgFile(bad, pass, true), 0);
}

TEST(PadFile, ExtendsToTheNextMultipleOfFour) {
  TTempHome home;
  const std::string path = home.Path + "/pad.bin";
  // Lengths already divisible by 4, including 0, stay as they are. 1078 is the size of both
  // headers and a full palette, 14 + 40 + 1024, and grows by 2 bytes to 1080. It comes last
  // because the check after the loop reads the file it leaves.
  for (const auto& [length, want] :
       {std::pair{0, 0}, {1, 4}, {3, 4}, {4, 4}, {5, 8}, {1078, 1080}}) {
    WriteBytes(path, std::vector<uint8_t>(static_cast<size_t>(length), 1));
    auto file = TImgFile::Open(path, true);
    ASSERT_TRUE(file);
    EXPECT_TRUE(PadFileTo4(*file));
    EXPECT_EQ(file->Length(), want) << length;
  }
  const std::vector<uint8_t> bytes = ReadBytes(path);
  // The file was filled with ones, so a zero at the first added byte shows that padding is
  // cleared.
  EXPECT_EQ(bytes[1078], 0);
}

TEST_F(LayerPictures, ViewHeaderIsTheInfoHeaderAndPaletteWithoutImageSize) {
  TLayer& l = MakeRasterLayer(5, 3, Where);
  const std::optional<TViewBmpHeader> got = GetViewBmpHeader(l);
  ASSERT_TRUE(got);
  const TViewBmpHeader& h = *got;
  const std::vector<uint8_t> file = ReadBytes(l.ImgPath);
  EXPECT_EQ(GetLeU32(h.data()), 40u);
  EXPECT_EQ(GetLe32(h.data() + 4), 5);
  EXPECT_EQ(GetLe32(h.data() + 8), 3);
  EXPECT_EQ(GetLeU32(h.data() + 20), 0u);
  // The view header leaves out the 14 byte file header, so its palette starts at 40 where the
  // file's starts at 54.
  EXPECT_TRUE(std::equal(h.begin() + 40, h.end(), file.begin() + 54));
  Frame.LayoutView = true;
  EXPECT_FALSE(GetViewBmpHeader(l));
  Frame.LayoutView = false;
  EXPECT_FALSE(GetViewBmpHeader(gLayers->GetLyr(AddLayers(1)[0])));  // nothing mapped
}

// An 8-bit picture with a 2-entry palette (black, white) and the rows right after it.
std::vector<uint8_t> ShortPaletteBmp(int w, int h) {
  // Rows are rounded up to 4 bytes, as the format demands: a width of 5 takes 8 bytes. With the 62
  // bytes before the rows, a 5 by 3 picture is 62 + 24 = 86 bytes long.
  const uint32_t stride = static_cast<uint32_t>((w + 3) & ~3);
  const uint32_t offset = 14 + 40 + 8;
  std::vector<uint8_t> b(offset + stride * static_cast<uint32_t>(h), 1);
  b[0] = 'B';
  b[1] = 'M';
  PutLe32(b.data() + 2, static_cast<uint32_t>(b.size()));
  PutLe32(b.data() + 6, 0u);
  PutLe32(b.data() + 10, offset);
  uint8_t* info = b.data() + 14;
  // The buffer was filled with ones for the pixels, so the header has to be cleared before its
  // fields are set; otherwise the fields left out below would hold garbage.
  std::fill(info, info + 40, 0);
  PutLe32(info, 40u);
  PutLe32(info + 4, w);
  PutLe32(info + 8, h);
  info[12] = 1;
  info[14] = 8;
  // A nonzero image size, so that the test can see the view header clear it.
  PutLe32(info + 20, 77u);
  // Two colours used: the palette is 8 bytes long, and reading 256 entries from it would run into
  // the rows.
  PutLe32(info + 32, 2u);
  const uint8_t pal[8] = {0, 0, 0, 0, 255, 255, 255, 0};
  std::copy(pal, pal + 8, info + 40);
  return b;
}

TEST_F(LayerPictures, ViewHeaderOfAShortPaletteIsGrey) {
  TLayer& l = MakeRasterLayer(5, 3, Where);
  WriteBytes(HomeFile("short.bmp"), ShortPaletteBmp(5, 3));
  ASSERT_EQ(ReopenLyrImgFile(HomeFile("short.bmp"), l.Slot, false), 1);
  const std::optional<TViewBmpHeader> got = GetViewBmpHeader(l);
  ASSERT_TRUE(got);
  const TViewBmpHeader& h = *got;
  EXPECT_EQ(GetLeU32(h.data() + 20), 0u);
  // Zero colours used means a full palette of 256 in an 8-bit picture, which matches the grey ramp
  // that replaces the two short entries.
  EXPECT_EQ(GetLeU32(h.data() + 32), 0u);
  for (int i : {0, 1, 128, 255}) {
    EXPECT_EQ(h[40 + 4 * i], i);
    EXPECT_EQ(h[40 + 4 * i + 2], i);
  }
}

TEST(LayerFiles, CopyReplacesWholeOrNotAtAll) {
  TTempHome home;
  const std::string from = home.Path + "/from.bin", to = home.Path + "/to.bin";
  WriteBytes(from, {1, 2, 3});
  WriteBytes(to, {9});
  // A source the user keeps read-only still gives a working copy the program can write.
  chmod(from.c_str(), S_IRUSR);
  ASSERT_TRUE(CopyLyrFile(from, to));
  EXPECT_EQ(ReadBytes(to), (std::vector<uint8_t>{1, 2, 3}));
  struct stat st {};
  ASSERT_EQ(stat(to.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);

  // A failed copy must leave the target's earlier content and no temporary file beside it.
  EXPECT_FALSE(CopyLyrFile(home.Path + "/missing.bin", to));
  EXPECT_EQ(ReadBytes(to), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(TempFilesBeside(to).empty());
  EXPECT_FALSE(CopyLyrFile(from, home.Path + "/no/such/folder/x.bin"));

  // The two paths differ as text but name one file, so a plain string comparison would not do.
  EXPECT_TRUE(IsSameFile(to, home.Path + "/./to.bin"));
  EXPECT_FALSE(IsSameFile(to, from));
}

}  // namespace
