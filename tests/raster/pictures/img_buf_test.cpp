/*
 * Exercises the picture buffer over its three sources: a mapped file, a clipboard block used in
 * place and a mapping shared from another buffer. Pixels are read and written singly or by row,
 * optionally through a code that depends on the byte's offset and through a mask whose switch
 * belongs to a separate owner. A successful file attach takes the file from the caller, a refused
 * one leaves it there. The offset table is global, so it has to be filled before a coded buffer is
 * used. Checks of disk contents first destroy the buffer or release the file.
 */
#include "raster/pictures/img_buf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>

#include "common/files/le_bytes.h"
#include "support/bmp_bytes.h"
#include "support/file_contents.h"
#include "support/picture_files.h"
#include "support/temp_home.h"

namespace {

// Five pixels need three padding bytes to reach a multiple of four, so pixel offsets and padding
// offsets can be told apart.
constexpr int W = 5, H = 3, STRIDE = 8;

class ImgBufTest : public ::testing::Test {
 protected:
  // A fixed seed makes the codes the same in each run, and refilling here undoes what a test with
  // other seeds left in the global table.
  void SetUp() override { FillPixelOffsetTable(20240607); }

  std::string MakePicture(const std::string& name, int w = W, int h = H) {
    const std::string path = Home.Path + "/" + name;
    EXPECT_TRUE(WritePatternPicture(path, w, h));
    return path;
  }

  // Maps a file into the buffer; the test fails when that does not work.
  void Attach(TImgBuf& buf, const std::string& path, bool writable) {
    auto file = TImgFile::Open(path, writable);
    ASSERT_TRUE(file);
    ASSERT_TRUE(buf.AttachFile(file));
    // Success moves the file into the buffer, so the caller's pointer must now be empty.
    EXPECT_FALSE(file);
  }

  TTempHome Home;
};

TEST_F(ImgBufTest, MapsAWorkingFile) {
  TImgBuf buf;
  Attach(buf, MakePicture("pic.bmp"), true);
  EXPECT_TRUE(buf.IsAttached());
  EXPECT_EQ(buf.Width, W);
  EXPECT_EQ(buf.Height, H);
  EXPECT_EQ(buf.Stride, STRIDE);
  EXPECT_EQ(buf.IsGlobal, 0);
  // The view starts at the file's first byte: 14 bytes of file header, 40 of info header and 1024
  // of palette come before the pixels.
  EXPECT_EQ(buf.Pixels, buf.ViewBase + 1078);
  EXPECT_EQ(buf.InfoHeader, buf.ViewBase + 14);
  EXPECT_EQ(buf.Palette, buf.ViewBase + 54);
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) EXPECT_EQ(buf.GetPixel(r * STRIDE + c), PatternPixel(r, c));
}

TEST_F(ImgBufTest, AnOffsetCodedBufferGivesBackWhatWasWrittenWhileItsFileDiffers) {
  const std::string path = MakePicture("coded.bmp");
  {
    TImgBuf buf(true);
    Attach(buf, path, true);
    for (int r = 0; r < H; ++r)
      for (int c = 0; c < W; ++c) EXPECT_EQ(buf.GetPixel(r * STRIDE + c), PatternPixel(r, c));

    // Offset 9 is row 1, column 1, since 9 = 8 + 1.
    buf.SetPixel(9, 200);
    EXPECT_EQ(buf.GetPixel(9), 200);
    // The caller's array starts at column x0, not at column 0. With x0 = 3 two bytes are copied,
    // and in[0] lands in column 3.
    for (int x0 : {0, 1, 3}) {
      SCOPED_TRACE(x0);
      uint8_t in[W] = {250, 0, 1, 128, 255};
      buf.CopyRow(2, in, true, true, x0, W);
      uint8_t out[W] = {};
      buf.CopyRow(2, out, false, true, x0, W);
      for (int i = 0; i < W - x0; ++i) EXPECT_EQ(out[i], in[i]);
      for (int c = x0; c < W; ++c) EXPECT_EQ(buf.GetPixel(2 * STRIDE + c), in[c - x0]);
    }
  }
  // On disk every byte carries the code of its offset, so the file is no readable picture.
  const std::vector<uint8_t> disk = ReadBytes(path);
  int differing = 0;
  for (int o = 0; o < STRIDE; ++o) {
    const uint8_t value = PatternPixel(0, o < W ? o : 0);
    const uint8_t expected = o < W ? static_cast<uint8_t>(value + PixelOffsetCode(o))
                                   : PixelOffsetCode(o);  // padding 0 is coded too
    EXPECT_EQ(disk[1078 + o], expected) << o;
    // A code may be 0 and leave its byte unchanged, so the test asks for at least one difference
    // and not for one at each offset.
    if (o < W && disk[1078 + o] != value) ++differing;
  }
  EXPECT_GT(differing, 0);
  EXPECT_EQ(disk[1078 + 9], static_cast<uint8_t>(200 + PixelOffsetCode(9)));
}

TEST_F(ImgBufTest, TheOffsetTableIsTheSameForOneSeedAndDiffersBetweenSeeds) {
  FillPixelOffsetTable(7);
  // This is a copy of the table, so it keeps the old codes while the global one is refilled.
  const auto first = gPixelOffsetTable;
  FillPixelOffsetTable(7);
  EXPECT_EQ(gPixelOffsetTable, first);
  FillPixelOffsetTable(8);
  EXPECT_NE(gPixelOffsetTable, first);
  // The table repeats every 1024 offsets: 1029 uses entry 5.
  EXPECT_EQ(PixelOffsetCode(1024 + 5), gPixelOffsetTable[5]);
}

TEST_F(ImgBufTest, AttachingTheSameFileOrNoneChangesOnlyWhatItShould) {
  TImgBuf buf(true);
  Attach(buf, MakePicture("a.bmp"), true);
  const uint8_t* pixels = buf.Pixels;
  const TImgFile* owned = buf.File.get();
  // Passing the buffer's own file must return before any detaching, or the mapping would be lost.
  // It counts as false because nothing new was attached.
  EXPECT_FALSE(buf.AttachFile(buf.File));  // the file already attached
  EXPECT_EQ(buf.Pixels, pixels);
  EXPECT_EQ(buf.File.get(), owned);
  EXPECT_EQ(buf.GetPixel(1), PatternPixel(0, 1));  // and it was not coded a second time

  // Another file replaces the first.
  Attach(buf, MakePicture("b.bmp", 2, 2), true);
  EXPECT_EQ(buf.Width, 2);

  // Attaching nothing detaches the current file and also returns false. The choice of offset
  // coding belongs to the buffer and outlasts the file.
  EXPECT_FALSE(buf.AttachFile(nullptr));
  EXPECT_FALSE(buf.IsAttached());
  EXPECT_EQ(buf.Pixels, nullptr);
  EXPECT_EQ(buf.Width, 0);
  EXPECT_EQ(buf.IsOffsetCoded, 1);
  std::unique_ptr<TImgFile> none;
  EXPECT_FALSE(buf.AttachFile(none));
  EXPECT_EQ(buf.IsOffsetCoded, 1);
}

TEST_F(ImgBufTest, AUsersPictureIsNeverWritten) {
  const std::string path = MakePicture("user.bmp");
  const std::vector<uint8_t> before = ReadBytes(path);
  {
    TImgBuf buf(true);  // even coding happens in memory only
    Attach(buf, path, false);
    EXPECT_EQ(buf.GetPixel(STRIDE + 2), PatternPixel(1, 2));
    // Writing to a picture opened for reading works and can be read back, but the change stays in
    // memory and is dropped with the buffer.
    buf.SetPixel(0, 77);
    EXPECT_EQ(buf.GetPixel(0), 77);
  }
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(ImgBufTest, ATopDownPictureIsMappedWithItsAbsoluteHeight) {
  std::vector<uint8_t> bytes = MakeBmp({.Width = 3, .Height = -2});
  bytes[1078] = 10;      // stored row 0: the top line of a top-down picture
  bytes[1078 + 4] = 20;  // stored row 1
  const std::string path = Home.Path + "/topdown.bmp";
  WriteBytes(path, bytes);
  TImgBuf buf;
  Attach(buf, path, false);
  EXPECT_EQ(buf.Height, 2);
  uint8_t row[3] = {};
  // With the fourth argument true, rows count in stored order. With false they count from the
  // other end, so row 0 of two is stored row 1, which holds 20.
  buf.CopyRow(0, row, false, true, 0, 3);
  EXPECT_EQ(row[0], 10);
  buf.CopyRow(0, row, false, false, 0, 3);  // counted from the top of a bottom-up picture
  EXPECT_EQ(row[0], 20);
}

TEST_F(ImgBufTest, CopyRowClipsColumnsAndIgnoresRowsOutsideThePicture) {
  TImgBuf buf;
  Attach(buf, MakePicture("clip.bmp"), true);
  // Callers can pass the largest int to mean the end of the row, so clipping must not compute past
  // it.
  constexpr int MAX = std::numeric_limits<int>::max();
  uint8_t row[8];
  struct TCase {
    int Row, X0, X1;
    bool Stored;
    int Copied, FirstColumn, StoredRow;
  };
  // Columns run from X0 up to but not including X1, cut to the picture. In {1, -4, 2} columns 0
  // and 1 remain, and column 0 goes to row[0], not row[4]. An empty or reversed range and a row
  // outside the picture copy nothing.
  const TCase cases[] = {
      {0, 0, MAX, false, W, 0, H - 1}, {0, 0, MAX, true, W, 0, 0},  {1, -4, 2, true, 2, 0, 1},
      {2, 3, MAX, true, 2, 3, 2},      {0, 5, 3, true, 0, 0, 0},    {0, 2, 2, true, 0, 0, 0},
      {-1, 0, MAX, true, 0, 0, 0},     {H, 0, MAX, true, 0, 0, 0},  {H, 0, MAX, false, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Row << " " << c.X0 << ".." << c.X1 << " " << c.Stored);
    // The filler 0xAB shows which bytes CopyRow left untouched.
    std::fill(std::begin(row), std::end(row), 0xAB);
    buf.CopyRow(c.Row, row, false, c.Stored, c.X0, c.X1);
    for (int i = 0; i < 8; ++i) {
      if (i < c.Copied)
        EXPECT_EQ(row[i], PatternPixel(c.StoredRow, c.FirstColumn + i));
      else
        EXPECT_EQ(row[i], 0xAB) << i;
    }
  }
  // Writing clips the same way and leaves the rest of the row alone.
  uint8_t in[2] = {1, 2};
  // Just column 4 is left after clipping, so in[0] is written and in[1] is not.
  buf.CopyRow(0, in, true, true, W - 1, MAX);
  EXPECT_EQ(buf.GetPixel(W - 1), 1);
  EXPECT_EQ(buf.GetPixel(W), 0);  // padding untouched
  EXPECT_EQ(buf.GetPixel(W - 2), PatternPixel(0, W - 2));
}

TEST_F(ImgBufTest, AMaskAppliesByItsOwnersSwitchAndMode) {
  TImgBuf pic, mask(true);  // the mask is read through its own offset code
  Attach(pic, MakePicture("pic.bmp", 4, 1), true);
  Attach(mask, MakePicture("mask.bmp", 4, 1), true);
  uint8_t picture[4] = {100, 100, 0, 255};
  uint8_t masking[4] = {0, 50, 30, 255};
  // Both rows are filled before the mask is linked, and the mask's row is stored through its
  // offset code.
  pic.CopyRow(0, picture, true, true, 0, 4);
  mask.CopyRow(0, masking, true, true, 0, 4);

  TMaskState owner;
  // The link keeps a pointer to the owner, so the changes to its switch and mode in the loop take
  // effect without linking again.
  EXPECT_TRUE(pic.SetMask(&mask, &owner));
  struct TCase {
    int On, Mode;
    uint8_t Expected[4];
  };
  // Mode 0 gives the smaller of picture and mask: 100 under 50 becomes 50, and 0 under 30 stays 0.
  // Mode 1 keeps a pixel where the mask is 0 and clears it elsewhere.
  const TCase cases[] = {
      {0, 0, {100, 100, 0, 255}},
      {0, 1, {100, 100, 0, 255}},
      {1, 0, {0, 50, 0, 255}},    // capped at the mask
      {1, 1, {100, 0, 0, 0}},     // 0 under every nonzero mask pixel
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "on " << c.On << " mode " << c.Mode);
    owner.IsMaskOn = c.On;
    owner.MaskMode = c.Mode;
    uint8_t row[4] = {};
    pic.CopyRow(0, row, false, true, 0, 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(pic.GetPixel(static_cast<size_t>(i)), c.Expected[i]) << i;
      EXPECT_EQ(row[i], c.Expected[i]) << i;
    }
  }
  // Writes never apply the mask.
  owner = {1, 1};
  uint8_t in[1] = {99};
  pic.CopyRow(0, in, true, true, 1, 2);
  // Pixel 1 lies under mask value 50 and would read as 0 in mode 1. With the switch off the stored
  // 99 appears, so the write went in unmasked.
  owner.IsMaskOn = 0;
  EXPECT_EQ(pic.GetPixel(1), 99);

  // A mask without its picture is not linked, and one that loses it stops applying.
  owner.IsMaskOn = 1;
  TImgBuf empty;
  // A refused mask also removes the one linked before, so no old link stays behind.
  EXPECT_FALSE(pic.SetMask(&empty, &owner));
  EXPECT_EQ(pic.MaskBuf, nullptr);
  EXPECT_TRUE(pic.SetMask(&mask, &owner));
  mask.AttachFile(nullptr);
  EXPECT_EQ(pic.GetPixel(0), 100);
}

TEST_F(ImgBufTest, RefusedFilesStayWithTheCallerAndLeaveTheBufferDetached) {
  struct TCase {
    const char* What;
    std::vector<uint8_t> Bytes;
    int ErrorId;
  };
  std::vector<uint8_t> truncated = MakeBmp({});
  // One byte short of the last row is already too short.
  truncated.resize(truncated.size() - 1);
  std::vector<uint8_t> lying = MakeBmp({});
  PutLe(lying, 22, 1000, 4);  // more rows than the file holds
  std::vector<uint8_t> headerOnly = MakeBmp({});
  // 54 bytes are the two headers without any palette.
  headerOnly.resize(54);
  std::vector<uint8_t> hostileOffset = MakeBmp({});
  // An offset this close to 2^32 would wrap to a small number if the row bytes were added in 32
  // bits.
  PutLe(hostileOffset, 10, 0xFFFFFF00u, 4);
  const TCase cases[] = {
      {"empty", {}, 442},
      {"header only", headerOnly, 442},
      {"truncated rows", truncated, 442},
      {"lying height", lying, 442},
      {"pixels far beyond the end", hostileOffset, 442},
      {"24 bits", MakeBmp({.BitCount = 24, .PaletteEntries = 0}), 806},
      {"compressed", MakeBmp({.Compression = 1}), 807},
      {"too wide", MakeBmp({.Width = 30001, .Height = 1}), 357},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = Home.Path + "/refused.bmp";
    WriteBytes(path, c.Bytes);
    // An offset-coding buffer on a writable file is the case where a late refusal could leave
    // altered bytes behind, so the check must come before the coding.
    TImgBuf buf(true);
    auto file = TImgFile::Open(path, true);
    ASSERT_TRUE(file);
    int errorId = 0;
    EXPECT_FALSE(buf.AttachFile(file, &errorId));
    EXPECT_EQ(errorId, c.ErrorId);
    // The caller still owns the refused file and can close it or use it otherwise.
    EXPECT_TRUE(file);
    EXPECT_FALSE(buf.IsAttached());
    EXPECT_EQ(buf.Pixels, nullptr);
    file.reset();
    EXPECT_EQ(ReadBytes(path), c.Bytes);  // nothing was coded into a refused file
  }
}

TEST_F(ImgBufTest, AClipboardPictureIsUsedInPlaceAndWrittenAsABmpFile) {
  // A 3 x 2 picture in the DIB layout: info header, palette, two rows of 4 bytes.
  std::vector<uint8_t> file = MakeBmp({.Width = 3, .Height = 2});
  TDibBlock block(file.begin() + 14, file.end());
  // Two marked pixels: the first of row 0, and column 2 of row 1 at 1064 + 4 + 2.
  block[1064] = 7;
  block[1064 + 4 + 2] = 9;
  TImgBuf buf;
  ASSERT_TRUE(buf.AttachGlobal(&block));
  EXPECT_EQ(buf.IsGlobal, 1);
  // IsAttached speaks of files, so it stays false for a clipboard picture, which IsGlobal reports.
  EXPECT_FALSE(buf.IsAttached());
  EXPECT_EQ(buf.Width, 3);
  EXPECT_EQ(buf.Height, 2);
  EXPECT_EQ(buf.Stride, 4);
  // The pointers lead into the caller's block and no copy is made, so the block must stay alive
  // and in place while attached.
  EXPECT_EQ(buf.Pixels, block.data() + 1064);
  EXPECT_EQ(buf.Palette, block.data() + 40);
  EXPECT_EQ(buf.GetPixel(0), 7);
  EXPECT_FALSE(buf.AttachGlobal(&block));  // the block already attached

  const std::string path = Home.Path + "/clip.bmp";
  auto out = TImgFile::Create(path);
  ASSERT_TRUE(buf.WriteBmp(*out));
  out.reset();
  const std::vector<uint8_t> b = ReadBytes(path);
  // The 14-byte file header and the 1072-byte block make 1086, rounded up to 1088. The size field
  // checked below says the same.
  ASSERT_EQ(b.size(), (14 + block.size() + 3) / 4 * 4);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(GetLeU32(&b[2]), 4u * 2 + 1080);
  EXPECT_EQ(GetLeU32(&b[6]), 0u);
  EXPECT_EQ(GetLeU32(&b[10]), 1078u);
  EXPECT_TRUE(std::equal(block.begin(), block.end(), b.begin() + 14));
  EXPECT_EQ(b.back(), 0);

  // The file written maps back to the same picture, and a file is refused while a clipboard
  // picture is attached.
  TImgBuf again;
  auto in = TImgFile::Open(path, false);
  // The clipboard picture has to be detached first. Until then the file stays with the caller, who
  // can attach it to another buffer.
  EXPECT_FALSE(buf.AttachFile(in));
  EXPECT_TRUE(in);
  ASSERT_TRUE(again.AttachFile(in));
  EXPECT_EQ(again.GetPixel(4 + 2), 9);

  // Detaching a clipboard picture returns true, unlike AttachFile with null.
  EXPECT_TRUE(buf.AttachGlobal(nullptr));
  EXPECT_EQ(buf.IsGlobal, 0);
  EXPECT_EQ(buf.Pixels, nullptr);
  auto sink = TImgFile::Create(Home.Path + "/none.bmp");
  EXPECT_FALSE(buf.WriteBmp(*sink));
}

TEST_F(ImgBufTest, ABlankClipboardBlockGetsItsHeaderFromInitDibHeader) {
  // The zeroed block has room for two rows of 4 after its 1064 header and palette bytes. It can be
  // attached before it has a header, and its width is 0 until then.
  TDibBlock block(1064 + 4 * 2, 0);
  TImgBuf buf;
  ASSERT_TRUE(buf.AttachGlobal(&block));
  EXPECT_EQ(buf.Width, 0);
  // Three rows need 12 bytes and the block has 8. The refusal leaves the buffer usable for the
  // valid call that follows.
  EXPECT_FALSE(buf.InitDibHeader(3, 3, 0.1));  // three rows do not fit the block
  EXPECT_FALSE(buf.InitDibHeader(0, 2, 0.1));
  ASSERT_TRUE(buf.InitDibHeader(3, 2, 0.1));
  EXPECT_EQ(buf.Width, 3);
  EXPECT_EQ(buf.Height, 2);
  EXPECT_EQ(buf.Stride, 4);
  EXPECT_EQ(GetLeU32(&block[0]), 40u);
  EXPECT_EQ(GetLe32(&block[4]), 3);
  EXPECT_EQ(GetLe32(&block[8]), 2);
  // The image size is width times height, 6, without the padding.
  EXPECT_EQ(GetLeU32(&block[20]), 6u);
  EXPECT_EQ(GetLeU32(&block[24]), 10000u);
  EXPECT_EQ(GetLeU32(&block[40 + 4 * 255]), 0x00FFFFFFu);
  buf.SetPixel(5, 42);
  // The write is seen in the block itself, at the pixel start plus the offset.
  EXPECT_EQ(block[1064 + 5], 42);

  TImgBuf file;
  EXPECT_FALSE(file.InitDibHeader(3, 2, 0.1));  // only for a clipboard picture
}

TEST_F(ImgBufTest, HostileClipboardBlocksAreRefused) {
  std::vector<uint8_t> good = MakeBmp({.Width = 3, .Height = 2});
  const TDibBlock dib(good.begin() + 14, good.end());
  struct TCase {
    const char* What;
    TDibBlock Block;
    int ErrorId;
  };
  const TDibBlock shortBlock(dib.begin(), dib.end() - 1);
  TDibBlock tall = dib;
  // Offsets here are those of a block: the height is at 8 and the bit count at 14.
  PutLe(tall, 8, 0x7FFFFFFFu, 4);
  TDibBlock deep = dib;
  PutLe(deep, 14, 32, 2);
  const TCase cases[] = {
      {"short of its last byte", shortBlock, 442},
      {"rows beyond the block", tall, 442},
      {"32 bits", deep, 806},
      {"smaller than a header", TDibBlock(10, 1), 442},
      {"empty", TDibBlock(), 442},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // A copy is needed because the case is const and AttachGlobal takes a block that can be
    // written.
    TDibBlock block = c.Block;
    TImgBuf buf;
    int errorId = 0;
    EXPECT_FALSE(buf.AttachGlobal(&block, &errorId));
    EXPECT_EQ(errorId, c.ErrorId);
    EXPECT_EQ(buf.IsGlobal, 0);
    EXPECT_EQ(buf.Pixels, nullptr);
  }
  // A top-down block is taken with its absolute height.
  TDibBlock topDown = dib;
  // -2 as an unsigned 32-bit number has the bytes of a top-down height of two rows.
  PutLe(topDown, 8, static_cast<uint32_t>(-2), 4);
  TImgBuf buf;
  ASSERT_TRUE(buf.AttachGlobal(&topDown));
  EXPECT_EQ(buf.Height, 2);
}

}  // namespace

// A repeat pass reads its base's picture through a copy that owns no file but keeps the
// mapping: its own mask switch applies, and it stays readable after the base detaches.
TEST_F(ImgBufTest, ASharedCopyReadsTheBasePixelsWithItsOwnMaskOwnerAndOutlivesTheBase) {
  // The base is held by pointer so that it can be destroyed while the copy lives on.
  auto base = std::make_unique<TImgBuf>(true);
  Attach(*base, MakePicture("base.bmp"), true);
  TImgBuf mask;
  Attach(mask, MakePicture("mask.bmp"), true);
  TMaskState baseState{1, 1};
  ASSERT_TRUE(base->SetMask(&mask, &baseState));

  TImgBuf pass;
  pass.ShareFrom(*base);
  EXPECT_TRUE(pass.IsMapped());
  EXPECT_FALSE(pass.IsAttached());
  EXPECT_EQ(pass.IsOffsetCoded, 1);
  TMaskState passState{0, 0};
  // Both buffers use the same mask but different owners, so one offset reads as 0 through the base
  // and unmasked through the copy.
  ASSERT_TRUE(pass.SetMask(&mask, &passState));
  EXPECT_EQ(base->GetPixel(9), 0);  // masked out by the base's inverted mask
  EXPECT_EQ(pass.GetPixel(9), PatternPixel(1, 1));

  // The copy keeps the mapping and the coding flag, so it still decodes each pixel correctly once
  // the base is gone.
  base.reset();
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) EXPECT_EQ(pass.GetPixel(r * STRIDE + c), PatternPixel(r, c));
  // Detaching releases a shared mapping too, although the copy never owned a file.
  pass.AttachFile(nullptr);
  EXPECT_FALSE(pass.IsMapped());
  EXPECT_EQ(pass.IsShared, 0);

  // Sharing from a buffer without a picture gives another one without a picture.
  TImgBuf empty, copy;
  copy.ShareFrom(empty);
  EXPECT_FALSE(copy.IsMapped());
}

// A picture large enough to be coded in parts: every byte of every row, the padding included,
// carries its own offset's code, and the bytes after the rows stay as they were.
TEST_F(ImgBufTest, APictureCodedInPartsCarriesEveryOffsetsCode) {
  // Width 3001 has a stride of 3004 and so three padding bytes a row, while 4096 has none. With
  // 2900 rows that is about 8.7 and 11.9 million bytes.
  for (const int w : {3001, 4096}) {
    SCOPED_TRACE(w);
    const int h = 2900, stride = (w + 3) / 4 * 4;
    const std::string path = MakePicture("large.bmp", w, h);
    const std::vector<uint8_t> before = ReadBytes(path);
    {
      TImgBuf buf(true);
      Attach(buf, path, true);
      // The last pixel of the last row lies in the last part to be coded.
      const size_t last = static_cast<size_t>(h - 1) * stride + w - 1;
      EXPECT_EQ(buf.GetPixel(last), before[1078 + last]);
    }
    const std::vector<uint8_t> after = ReadBytes(path);
    ASSERT_EQ(after.size(), before.size());
    const size_t pixels = static_cast<size_t>(stride) * h;
    // Mismatches are counted and checked once, since a separate expectation for each of millions
    // of bytes would be slow and could flood the output.
    size_t wrong = 0;
    for (size_t o = 0; o < pixels; ++o)
      wrong += after[1078 + o] != static_cast<uint8_t>(before[1078 + o] + PixelOffsetCode(o));
    EXPECT_EQ(wrong, 0u);
    // Coding starts at the first pixel, so the 1078 bytes of headers and palette stay as they
    // were.
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 1078, before.begin()));
    EXPECT_TRUE(std::equal(after.begin() + 1078 + static_cast<std::ptrdiff_t>(pixels), after.end(),
                           before.begin() + 1078 + static_cast<std::ptrdiff_t>(pixels)));
  }
}
