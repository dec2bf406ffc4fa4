/*
 * Checks that the bitmap parser reads well-formed headers and refuses damaged ones, first from
 * memory and then through a file. MakeBmp builds a valid picture, which the tests shorten or patch
 * with PutLe before parsing. Refusals must return false and set BMP_NOT_A_BITMAP_MSG, so errorId
 * starts with another value each time.
 */
#include "common/pictures/bmp_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "support/bmp_bytes.h"
#include "support/temp_home.h"

namespace {

// Parses a copy of exactly the given bytes, so that a read past their end is a read past an
// allocation (and caught by the sanitizers).
bool Parse(const std::vector<uint8_t>& bytes, std::size_t size, TBmpInfo& info, int& errorId) {
  // An empty input still gets a one-byte block, but the parser is told that its size is 0.
  auto copy = std::make_unique<uint8_t[]>(size ? size : 1);
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), copy.get());
  return ParseBmpFile(copy.get(), size, info, errorId);
}

bool Parse(const std::vector<uint8_t>& bytes, TBmpInfo& info, int& errorId) {
  return Parse(bytes, bytes.size(), info, errorId);
}

}  // namespace

TEST(ParseBmpFile, ReadsTheHeaderAndGreyPalette) {
  const std::vector<uint8_t> bytes = MakeBmp({});
  TBmpInfo info;
  int errorId = -1;
  ASSERT_TRUE(Parse(bytes, info, errorId));
  EXPECT_EQ(errorId, 0);
  // 14 bytes of file header, 40 of info header and 256 palette entries of 4 bytes make 1078.
  EXPECT_EQ(info.PixelOffset, 1078u);
  EXPECT_EQ(info.InfoSize, 40u);
  EXPECT_EQ(info.Width, 5);
  EXPECT_EQ(info.Height, 3);
  EXPECT_EQ(info.Planes, 1);
  EXPECT_EQ(info.BitCount, 8);
  EXPECT_EQ(info.Compression, 0u);
  EXPECT_EQ(info.XPelsPerMeter, 3780);
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 8 bits take 8 bytes, and 5 pixels of 24
  // bits, tested below, take 15 rounded up to 16.
  EXPECT_EQ(info.Stride(), 8u);
  ASSERT_EQ(info.Palette.size(), 256u);
  EXPECT_EQ(info.Palette[200].Red, 200);
  EXPECT_EQ(info.Palette[200].Green, 200);
  EXPECT_EQ(info.Palette[200].Blue, 200);
}

TEST(ParseBmpFile, OtherDepthsAndOrdersAreReadForTheLayerCheckToJudge) {
  TBmpInfo info;
  int errorId = 0;
  ASSERT_TRUE(Parse(MakeBmp({.BitCount = 24, .PaletteEntries = 0}), info, errorId));
  EXPECT_EQ(info.BitCount, 24);
  EXPECT_TRUE(info.Palette.empty());
  EXPECT_EQ(info.Stride(), 16u);

  ASSERT_TRUE(Parse(MakeBmp({.BitCount = 4, .PaletteEntries = 16}), info, errorId));
  EXPECT_EQ(info.Palette.size(), 16u);

  ASSERT_TRUE(Parse(MakeBmp({.ColorsUsed = 2, .PaletteEntries = 2}), info, errorId));
  EXPECT_EQ(info.Palette.size(), 2u);

  // A negative height marks rows stored top to bottom; the sign is kept for the caller.
  ASSERT_TRUE(Parse(MakeBmp({.Height = -3}), info, errorId));
  EXPECT_EQ(info.Height, -3);

  ASSERT_TRUE(Parse(MakeBmp({.InfoSize = 124}), info, errorId));
  EXPECT_EQ(info.PixelOffset, 14u + 124 + 1024);
  EXPECT_EQ(info.Palette[7].Red, 7);  // the palette follows the longer header

  // Compressed pixels are not measured: such a picture is refused later for what it is.
  std::vector<uint8_t> rle = MakeBmp({.Compression = 1});
  // Cuts the file right after the palette, so no pixel bytes are left.
  rle.resize(1078);
  ASSERT_TRUE(Parse(rle, info, errorId));
  EXPECT_EQ(info.Compression, 1u);
}

// Tries every shorter length, so a cut inside a header, the palette or the last pixel row must be
// refused without reading past the end.
TEST(ParseBmpFile, EveryTruncationIsRefused) {
  for (const TBmpLayout& layout :
       {TBmpLayout{}, TBmpLayout{.Height = -2}, TBmpLayout{.BitCount = 24, .PaletteEntries = 0}}) {
    const std::vector<uint8_t> bytes = MakeBmp(layout);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      TBmpInfo info;
      int errorId = 0;
      EXPECT_FALSE(Parse(bytes, size, info, errorId)) << size << " of " << bytes.size();
      EXPECT_EQ(errorId, BMP_NOT_A_BITMAP_MSG);
    }
  }
}

// Each case overwrites one little-endian field of a valid 5 by 3 picture that has 24 pixel bytes.
// Height 4 would need 32 bytes. Some values aim at 32-bit arithmetic: 0x40000001 colours of 4
// bytes wrap to 4, and a header size of 0xFFFFFFF8 plus 14 wraps to 6. Height 0x80000000 has no
// positive counterpart in 32 bits.
TEST(ParseBmpFile, LyingHeadersAreRefused) {
  struct TCase {
    const char* What;
    std::size_t At;
    uint32_t Value;
    int Bytes;
  };
  const TCase cases[] = {
      {"magic", 1, 'A', 1},
      {"pixels beyond the end", 10, 5000, 4},
      {"pixels inside the palette", 10, 1000, 4},
      {"pixels at the end of the world", 10, 0xFFFFFFFFu, 4},
      {"core header", 14, 12, 4},
      {"header beyond the end", 14, 0x7FFFFFFFu, 4},
      {"header size wraps", 14, 0xFFFFFFF8u, 4},
      {"no width", 18, 0, 4},
      {"negative width", 18, 0xFFFFFFFFu, 4},
      {"width beyond the pixels", 18, 6 * 8, 4},
      {"huge width", 18, 0x7FFFFFFFu, 4},
      {"no height", 22, 0, 4},
      {"height beyond the pixels", 22, 4, 4},
      {"negative height beyond the pixels", 22, static_cast<uint32_t>(-4), 4},
      {"lowest height", 22, 0x80000000u, 4},
      {"deep pixels", 28, 0xFFFF, 2},
      {"more colours than 8 bits hold", 46, 257, 4},
      {"colour count wraps", 46, 0x40000001u, 4},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> bytes = MakeBmp({});
    PutLe(bytes, c.At, c.Value, c.Bytes);
    TBmpInfo info;
    int errorId = 0;
    EXPECT_FALSE(Parse(bytes, info, errorId)) << c.What;
    EXPECT_EQ(errorId, BMP_NOT_A_BITMAP_MSG) << c.What;
  }
}

TEST(ReadBmpFileInfo, ReadsAFileAndRefusesWhatIsNoBitmap) {
  TTempHome home;
  const std::string good = home.Path + "/good.bmp";
  const std::string cut = home.Path + "/cut.bmp";
  const std::string empty = home.Path + "/empty.bmp";
  const std::vector<uint8_t> bytes = MakeBmp({.Width = 7, .Height = 9});
  std::ofstream(good, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // 1077 bytes is one short of the end of the palette.
  std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 1077);
  std::ofstream(empty, std::ios::binary).flush();

  TBmpInfo info;
  int errorId = -1;
  ASSERT_TRUE(ReadBmpFileInfo(good, info, errorId));
  EXPECT_EQ(errorId, 0);
  EXPECT_EQ(info.Width, 7);
  EXPECT_EQ(info.Height, 9);
  // A missing file and a directory must give the same error as a damaged bitmap, so callers have
  // one failure to handle.
  for (const std::string& path : {cut, empty, home.Path + "/none.bmp", home.Path}) {
    errorId = 0;
    EXPECT_FALSE(ReadBmpFileInfo(path, info, errorId)) << path;
    EXPECT_EQ(errorId, BMP_NOT_A_BITMAP_MSG) << path;
  }
}
