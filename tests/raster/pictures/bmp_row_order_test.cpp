#include "raster/pictures/bmp_row_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/pictures/img_file.h"
#include "support/bmp_bytes.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace {

// A BMP whose stored row r holds the byte r + 1 everywhere, the row padding included.
std::vector<uint8_t> NumberedRows(TBmpLayout layout) {
  std::vector<uint8_t> b = MakeBmp(layout);
  const uint64_t stride = (static_cast<uint64_t>(layout.Width) * layout.BitCount + 31) / 32 * 4;
  const uint64_t rows = layout.Height < 0 ? -static_cast<int64_t>(layout.Height) : layout.Height;
  const size_t first = b.size() - stride * rows;
  for (uint64_t r = 0; r < rows; ++r)
    for (uint64_t i = 0; i < stride; ++i) b[first + r * stride + i] = static_cast<uint8_t>(r + 1);
  return b;
}

bool Turn(const std::string& path, bool writable = true) {
  auto file = TImgFile::Open(path, writable);
  EXPECT_TRUE(file) << path;
  return file && StoreRowsBottomUp(*file);
}

}  // namespace

TEST(StoreRowsBottomUp, ATopDownFileIsTurnedRoundInPlace) {
  TTempFolder dir;
  for (uint16_t bits : {8, 24}) {
    const TBmpLayout down{.Width = 5, .Height = -3, .BitCount = bits,
                          .PaletteEntries = bits == 8 ? 256 : 0};
    TBmpLayout up = down;
    up.Height = 3;
    const std::string path = dir.File("down.bmp");
    WriteBytes(path, NumberedRows(down));
    ASSERT_TRUE(Turn(path)) << bits;
    // The same picture stored bottom-up: its last stored row is the file's first.
    std::vector<uint8_t> want = NumberedRows(up);
    const uint64_t stride = (5ull * bits + 31) / 32 * 4;
    const size_t first = want.size() - stride * 3;
    for (int r = 0; r < 3; ++r)
      for (uint64_t i = 0; i < stride; ++i)
        want[first + r * stride + i] = static_cast<uint8_t>(3 - r);
    EXPECT_EQ(ReadBytes(path), want) << bits;
    // Turned once only: a second look finds it bottom-up.
    ASSERT_TRUE(Turn(path));
    EXPECT_EQ(ReadBytes(path), want) << bits;
  }
}

// Files that are bottom-up already, or that no reader takes, are left exactly as they are.
TEST(StoreRowsBottomUp, OtherFilesAreLeftAlone) {
  TTempFolder dir;
  const std::vector<uint8_t> down = NumberedRows({.Width = 5, .Height = -3});
  std::vector<uint8_t> compressed = NumberedRows({.Width = 5, .Height = -3, .Compression = 1});
  std::vector<uint8_t> noBits = NumberedRows({.Width = 5, .Height = -3});
  noBits[28] = 0;  // 0 bits per pixel: rows of no bytes
  std::vector<uint8_t> lying = down;
  lying[22] = 0x00;  // height -256: rows beyond the end of the file
  lying[23] = 0xFF;
  std::vector<uint8_t> noBm = down;
  noBm[0] = 'X';
  const struct {
    const char* Name;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"bottom-up", NumberedRows({.Width = 5, .Height = 3})},
      {"compressed", compressed},
      {"no bits", noBits},
      {"lying height", lying},
      {"no BM", noBm},
      {"cut in the rows", std::vector<uint8_t>(down.begin(), down.end() - 3)},
      {"cut in the header", std::vector<uint8_t>(down.begin(), down.begin() + 30)},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    const std::string path = dir.File("f.bmp");
    WriteBytes(path, c.Bytes);
    EXPECT_TRUE(Turn(path)) << c.Name;
    EXPECT_EQ(ReadBytes(path), c.Bytes) << c.Name;
  }
}

TEST(StoreRowsBottomUp, AFileOpenedForReadingCannotBeTurned) {
  TTempFolder dir;
  const std::string path = dir.File("down.bmp");
  const std::vector<uint8_t> down = NumberedRows({.Width = 5, .Height = -3});
  WriteBytes(path, down);
  EXPECT_FALSE(Turn(path, false));
  EXPECT_EQ(ReadBytes(path), down);
  WriteBytes(path, NumberedRows({.Width = 5, .Height = 3}));
  EXPECT_TRUE(Turn(path, false));  // nothing to turn
}
