/*
 * Feeds well-formed, unsupported, inconsistent and truncated 8-bit pictures to the two header
 * checks, one for whole files and one for clipboard blocks. Both go through one helper that hands
 * the checker an allocation of the tested size. An accepted picture yields its geometry and error
 * 0, a refused one yields a message number. The clipboard form is made by cutting the file header
 * off, so each offset in it is 14 lower.
 */
#include "raster/pictures/bmp8_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/bmp_bytes.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Checks a copy of exactly the first size bytes, so that any read past them is a read past an
// allocation, which the sanitizers report.
bool Check(const TBytes& bytes, size_t size, bool dib, TBmpInfo& info, int& errorId) {
  // An empty input still gets one byte allocated, but the checker is told the size is 0.
  auto copy = std::make_unique<uint8_t[]>(size ? size : 1);
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), copy.get());
  return dib ? CheckBmp8Dib(copy.get(), size, info, errorId)
             : CheckBmp8File(copy.get(), size, info, errorId);
}

// Gives 0 for an accepted picture and otherwise the message number. The start value -1 shows up if
// a refusal sets no number.
int CheckFile(const TBytes& bytes) {
  TBmpInfo info;
  int errorId = -1;
  return Check(bytes, bytes.size(), false, info, errorId) ? 0 : errorId;
}

// The same picture as a clipboard block: the file without its 14-byte file header.
TBytes AsDib(const TBytes& file) { return TBytes(file.begin() + 14, file.end()); }

TEST(Bmp8Check, AcceptsEightBitPicturesUpToTheSizeLimits) {
  TBmpInfo info;
  int errorId = -1;
  const TBytes file = MakeBmp({.Width = 3, .Height = 2});
  ASSERT_TRUE(Check(file, file.size(), false, info, errorId));
  EXPECT_EQ(errorId, 0);
  // 14 bytes of file header, 40 of info header and 256 palette entries of 4 bytes make 1078.
  EXPECT_EQ(info.PixelOffset, 1078u);

  const TBytes dib = AsDib(file);
  ASSERT_TRUE(Check(dib, dib.size(), true, info, errorId));
  EXPECT_EQ(info.PixelOffset, 1064u);  // rows follow the palette in the block
  EXPECT_EQ(info.Width, 3);

  // The limit of 30000 is inclusive and applies to the absolute height. The refusals in the next
  // test start at 30001.
  EXPECT_EQ(CheckFile(MakeBmp({.Width = 30000, .Height = 1})), 0);
  EXPECT_EQ(CheckFile(MakeBmp({.Width = 1, .Height = 30000})), 0);
  EXPECT_EQ(CheckFile(MakeBmp({.Width = 1, .Height = -30000})), 0);
  EXPECT_EQ(CheckFile(MakeBmp({.InfoSize = 124})), 0);
}

TEST(Bmp8Check, RefusesOtherFormatsWithTheirMessages) {
  struct TCase {
    const char* What;
    TBmpLayout Layout;
    int ErrorId;
  };
  // Each case changes just the fields that matter for its message. The file form and the clipboard
  // form must report the same number.
  const TCase cases[] = {
      {"24 bits", {.BitCount = 24, .PaletteEntries = 0}, 806},
      {"4 bits", {.BitCount = 4, .PaletteEntries = 16}, 806},
      {"two planes", {.Planes = 2}, 806},
      {"run-length coded", {.Compression = 1}, 807},
      {"too wide", {.Width = 30001, .Height = 1}, 357},
      {"too tall", {.Width = 1, .Height = 30001}, BMP_HEIGHT_TOO_BIG_MSG},
      {"too tall top-down", {.Width = 1, .Height = -30001}, BMP_HEIGHT_TOO_BIG_MSG},
      {"core header", {.InfoSize = 12}, 442},
  };
  for (const TCase& c : cases) {
    const TBytes file = MakeBmp(c.Layout);
    EXPECT_EQ(CheckFile(file), c.ErrorId) << c.What;
    TBmpInfo info;
    int errorId = 0;
    const TBytes dib = AsDib(file);
    EXPECT_FALSE(Check(dib, dib.size(), true, info, errorId)) << c.What;
    EXPECT_EQ(errorId, c.ErrorId) << c.What;
  }
}

TEST(Bmp8Check, LyingHeadersNeverLeadPastTheBytes) {
  struct TCase {
    const char* What;
    size_t At;
    uint32_t Value;
    int Bytes;
  };
  // The untouched file is 1078 + 2 rows of 4 = 1086 bytes. Pixels at 1079 would end at 1087, and a
  // height of 3 would need 1090, so both miss by a little, while the largest values test for
  // wrapped sums.
  const TCase cases[] = {
      {"not BM", 0, 'X', 1},
      {"pixels beyond the end", 10, 1079, 4},
      {"pixels inside the palette", 10, 100, 4},
      {"pixel offset wraps", 10, 0xFFFFFFFFu, 4},
      {"info header beyond the end", 14, 0x7FFFFFFFu, 4},
      {"width beyond the rows", 18, 100, 4},
      {"height beyond the rows", 22, 3, 4},
      {"negative width", 18, 0xFFFFFFFEu, 4},
      {"no height", 22, 0, 4},
      {"lowest height", 22, 0x80000000u, 4},
      {"colour count beyond the palette", 46, 0x01000000u, 4},
  };
  for (const TCase& c : cases) {
    TBytes file = MakeBmp({.Width = 3, .Height = 2});
    PutLe(file, c.At, c.Value, c.Bytes);
    EXPECT_EQ(CheckFile(file), 442) << c.What;
  }
  // A clipboard block whose header claims more rows than the block holds.
  TBytes dib = AsDib(MakeBmp({.Width = 3, .Height = 2}));
  // The height is at 22 in a file and so at 8 in a block.
  PutLe(dib, 8, 3, 4);
  TBmpInfo info;
  int errorId = 0;
  EXPECT_FALSE(Check(dib, dib.size(), true, info, errorId));
  EXPECT_EQ(errorId, 442);
}

TEST(Bmp8Check, EveryTruncationIsRefused) {
  const TBytes file = MakeBmp({.Width = 3, .Height = 2});
  const TBytes dib = AsDib(file);
  for (bool isDib : {false, true}) {
    const TBytes& bytes = isDib ? dib : file;
    // The loop stops one byte short of the full size, so even a picture lacking just its last byte
    // must be refused.
    for (size_t size = 0; size < bytes.size(); ++size) {
      TBmpInfo info;
      int errorId = 0;
      EXPECT_FALSE(Check(bytes, size, isDib, info, errorId)) << size;
      EXPECT_EQ(errorId, 442) << size;
    }
  }
}

}  // namespace
