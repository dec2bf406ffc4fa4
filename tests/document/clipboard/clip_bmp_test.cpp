// The clipboard picture: the BMP bytes Copy builds, the check Paste runs over bytes from
// outside, and the file a pasted picture is written to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/le_bytes.h"
#include "common/pictures/bmp_info.h"
#include "document/clipboard/clip_bmp.h"
#include "raster/pictures/img_buf.h"
#include "support/bmp_bytes.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) { return GetLeU32(b.data() + at); }
// The high byte comes second. Neither reader checks the size, so a test asserts the length of its
// bytes before it reads fields.
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(ClipBmp, APictureAtATenthOfAMillimetreHasTheWholeFileHeaderAndTheGreyPalette) {
  TClipBmp bmp;
  ASSERT_TRUE(MakeClipBmp(bmp, 13, 7, 1600));
  const std::vector<uint8_t>& b = bmp.Bytes;
  // File header, info header, 256 palette entries of 4 bytes, then 7 rows of 13 pixels padded to
  // 16 bytes: 1078 + 112 = 1190.
  ASSERT_EQ(14u + 40 + 1024 + 16 * 7, b.size());
  EXPECT_EQ('B', b[0]);
  EXPECT_EQ('M', b[1]);
  EXPECT_EQ(b.size(), Le32(b, 2));
  EXPECT_EQ(1078u, Le32(b, 10));
  EXPECT_EQ(40u, Le32(b, 14));
  EXPECT_EQ(13u, Le32(b, 18));
  EXPECT_EQ(7u, Le32(b, 22));
  EXPECT_EQ(1, Le16(b, 26));
  EXPECT_EQ(8, Le16(b, 28));
  EXPECT_EQ(0u, Le32(b, 30));
  // Pixels per metre: a step of 1600 is 0.1 mm in 1/16000 mm, which makes 10000 pixels in a metre.
  EXPECT_EQ(10000u, Le32(b, 38));
  EXPECT_EQ(10000u, Le32(b, 42));
  for (int i = 0; i < 256; ++i) {
    // The palette follows the two headers, 14 + 40 = 54. Equal blue, green and red bytes make
    // entry i the grey of value i, so a pixel byte is its own brightness.
    const size_t e = 54 + 4 * static_cast<size_t>(i);
    EXPECT_EQ((std::vector<uint8_t>{uint8_t(i), uint8_t(i), uint8_t(i), 0}),
              std::vector<uint8_t>(b.begin() + e, b.begin() + e + 4));
  }
  EXPECT_EQ(16, bmp.Stride);
  EXPECT_EQ(b.data() + 1078, bmp.Row(0));
}

TEST(ClipBmp, SizesOutsideTheProgramsRangeAreRefused) {
  TClipBmp bmp;
  // 30000 is the largest side accepted; each pair breaks the range in one dimension only.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {30001, 1}, {1, 30001}, {-3, 4}})
    EXPECT_FALSE(MakeClipBmp(bmp, w, h, 1600)) << w << " x " << h;
}

TEST(ClipBmp, TheContentIsTheRectangleOfPixelsThatAreNotBlack) {
  TClipBmp bmp;
  ASSERT_TRUE(MakeClipBmp(bmp, 10, 8, 1600));
  // A new picture is all black, so its content is the empty rectangle.
  EXPECT_EQ(TRect{}, FindClipBmpContent(bmp));
  // Row counts from the bottom, as the rows are stored, so row 2 from the top of 8 is Row(5). The
  // right and bottom edges are exclusive: columns 3 to 7 and rows 2 to 5 give {3, 2, 8, 6}. A
  // value of 1 already counts as not black.
  bmp.Row(8 - 1 - 2)[3] = 9;  // (3, 2) from the top
  bmp.Row(8 - 1 - 5)[7] = 1;  // (7, 5)
  EXPECT_EQ((TRect{3, 2, 8, 6}), FindClipBmpContent(bmp));
}

TEST(ClipBmp, ThePixelStepComesFromTheVerticalResolution) {
  // A metre is 16000000 units of 1/16000 mm: divided by 10000 it gives 1600, by 5000 it gives
  // 3200. Zero and negative resolutions give 0, which stands for no known step.
  EXPECT_EQ(1600, ClipPixelStep(10000));
  EXPECT_EQ(3200, ClipPixelStep(5000));
  EXPECT_EQ(0, ClipPixelStep(0));
  EXPECT_EQ(0, ClipPixelStep(-10));
}

// Bytes from another program: each fault gives its message and no picture.
TEST(ClipBmp, MalformedAndTruncatedBytesAreRefusedWithTheirMessage) {
  TBmpLayout good;
  good.Width = 6;
  good.Height = 4;
  const std::vector<uint8_t> sound = MakeBmp(good);
  // Starts from a new sound layout each time, so a case differs from the accepted bytes only in
  // what its change sets.
  auto with = [](auto change) {
    TBmpLayout s;
    s.Width = 6;
    s.Height = 4;
    change(s);
    return MakeBmp(s);
  };
  std::vector<uint8_t> colourPalette = sound;
  colourPalette[54 + 4 * 7] = 200;  // entry 7 is not grey
  std::vector<uint8_t> lyingOffset = sound;
  // The field at 10 tells where the rows start; 5000 lies past the end of this small picture.
  PutLe32(lyingOffset.data() + 10, 5000);
  // The message tells the kind of fault: 442 for missing bytes, 806 for depth or planes, 807 for
  // compression, 808 for the palette and 357 for the size.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int message;
  } cases[] = {
      {"nothing", {}, 442},
      {"only the signature", {'B', 'M'}, 442},
      {"the file header cut short", std::vector<uint8_t>(sound.begin(), sound.begin() + 30), 442},
      {"the palette cut short", std::vector<uint8_t>(sound.begin(), sound.begin() + 600), 442},
      {"the rows cut short", std::vector<uint8_t>(sound.begin(), sound.end() - 5), 442},
      {"rows beyond the end", lyingOffset, 442},
      {"24 bits", with([](TBmpLayout& s) { s.BitCount = 24; s.PaletteEntries = 0; }), 806},
      {"two planes", with([](TBmpLayout& s) { s.Planes = 2; }), 806},
      {"compressed", with([](TBmpLayout& s) { s.Compression = 1; }), 807},
      {"a colour palette", colourPalette, 808},
      {"wider than 30000", with([](TBmpLayout& s) { s.Width = 30001; s.Height = 1; }), 357},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop so that no message is carried over from the case before.
    TBmpInfo info;
    int error = 0;
    EXPECT_FALSE(CheckClipBmp(c.bytes, info, error));
    EXPECT_EQ(c.message, error);
  }
  TBmpInfo info;
  int error = 0;
  // The unchanged bytes pass, which ties each refusal above to its one change.
  EXPECT_TRUE(CheckClipBmp(sound, info, error));
}

TEST(ClipBmp, APartIsWrittenBottomUpWithTheResolutionKept) {
  TTempFolder dir;
  TClipBmp bmp;
  ASSERT_TRUE(MakeClipBmp(bmp, 5, 4, 1600));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) bmp.Row(3 - y)[x] = static_cast<uint8_t>(10 * y + x);
  TBmpInfo info;
  int error = 0;
  // The check also fills info, which WriteClipBmpFile needs to find the rows in the bytes.
  ASSERT_TRUE(CheckClipBmp(bmp.Bytes, info, error));
  const std::string path = dir.Path + "/part.bmp";
  // Columns 1 to 3 of rows 1 and 2: 3 pixels padded to 4 bytes, twice. A pixel holds 10 * y + x,
  // so 21 in the output names row 2, column 1.
  ASSERT_TRUE(WriteClipBmpFile(bmp.Bytes, info, TRect{1, 1, 4, 3}, path));
  const std::vector<uint8_t> out = ReadBytes(path);
  ASSERT_EQ(1078u + 4 * 2, out.size());
  EXPECT_EQ(3u, Le32(out, 18));
  EXPECT_EQ(2u, Le32(out, 22));
  EXPECT_EQ(10000u, Le32(out, 42));
  // Bottom row first: row 2 from the top, then row 1.
  EXPECT_EQ((std::vector<uint8_t>{21, 22, 23, 0, 11, 12, 13, 0}),
            std::vector<uint8_t>(out.begin() + 1078, out.end()));
  // The folder "missing" does not exist, so the file can't be created and the call must report it.
  EXPECT_FALSE(WriteClipBmpFile(bmp.Bytes, info, TRect{}, dir.Path + "/missing/x.bmp"));
}

// Whatever way the rows are written out, the file holds the part's rows bottom-up, each padded
// with zeros: with and without padding, rows stored either way, whole and in part.
TEST(ClipBmp, EveryPartIsWrittenAsItsRowsBottomUpPaddedWithZeros) {
  TTempFolder dir;
  // A negative height means that the top row is stored first. An empty part stands for the whole
  // picture.
  struct Case {
    int width, height;
    TRect part;
  } cases[] = {
      {8, 5, {}},          {8, 5, {0, 1, 8, 4}},  {8, 5, {1, 1, 7, 4}},  {8, -5, {}},
      {8, -5, {0, 2, 8, 5}}, {7, 5, {}},          {7, 5, {0, 0, 7, 2}},  {7, -5, {}},
      {7, 5, {2, 1, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " part " +
                 std::to_string(c.part.left) + "," + std::to_string(c.part.top) + "," +
                 std::to_string(c.part.right) + "," + std::to_string(c.part.bottom));
    TBmpLayout layout;
    layout.Width = c.width;
    layout.Height = c.height;
    // The fill below steps by 37, which is odd, so bytes repeat only after 256 places. The pixel
    // data here is at most 40 bytes, so a row taken from the wrong place shows.
    std::vector<uint8_t> bytes = MakeBmp(layout);
    // The padding bytes too hold something other than zeros.
    for (size_t i = 1078; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    TBmpInfo info;
    int error = 0;
    ASSERT_TRUE(ParseBmpFile(bytes.data(), bytes.size(), info, error));
    // The same file is written in each pass, so the size check also catches a tail left by a
    // longer picture: 40 pixel bytes come first, then 24.
    const std::string path = dir.Path + "/part.bmp";
    ASSERT_TRUE(WriteClipBmpFile(bytes, info, c.part, path));

    const int height = c.height < 0 ? -c.height : c.height;
    const TRect r = c.part.right > c.part.left ? c.part : TRect{0, 0, c.width, height};
    const int w = r.right - r.left;
    // Rows take whole multiples of 4 bytes: a width of 7 takes 8, a part 3 wide takes 4.
    const size_t srcStride = (static_cast<size_t>(c.width) + 3) / 4 * 4;
    const size_t stride = (static_cast<size_t>(w) + 3) / 4 * 4;
    std::vector<uint8_t> expected;
    for (int y = r.bottom - 1; y >= r.top; --y) {
      // Turns a row counted from the top into its place in the bytes: with 5 rows, y = 1 is stored
      // row 3 bottom-up and row 1 top-down.
      const auto stored = static_cast<size_t>(c.height < 0 ? y : height - 1 - y);
      const uint8_t* row = bytes.data() + 1078 + stored * srcStride + r.left;
      expected.insert(expected.end(), row, row + w);
      // The padding is zeros even where the source row has other bytes there, so whole rows of
      // width 7 can't be copied with their own padding.
      expected.resize(expected.size() + stride - static_cast<size_t>(w), 0);
    }
    const std::vector<uint8_t> out = ReadBytes(path);
    ASSERT_EQ(1078u + expected.size(), out.size());
    EXPECT_EQ(static_cast<uint32_t>(w), Le32(out, 18));
    EXPECT_EQ(static_cast<uint32_t>(r.bottom - r.top), Le32(out, 22));
    EXPECT_EQ(expected, std::vector<uint8_t>(out.begin() + 1078, out.end()));
  }
}

}  // namespace
