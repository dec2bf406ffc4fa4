/*
 * Checks how a halftone screen tile is loaded, resampled and laid over a picture.
 * PrepareScreenTile takes its source from the global XOptions, so each test that loads a tile
 * first sets the flag and path there, then asks for a mask size, where -1 keeps the picture's own
 * size. The loaded picture stays in the TScreenTile beside the tile made from it, which lets a
 * later call make another size without the file. ApplyScreenTile then compares pixels with the
 * repeated tile. A TScriptedUi stands ready before the first call, to answer message boxes and
 * record what was shown.
 */
#include "raster/halftone/screen_tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "raster/green_noise_generator.h"
#include "support/bmp_bytes.h"
#include "support/file_contents.h"
#include "support/named_pipe.h"
#include "support/options_guard.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

class ScreenTileTest : public ::testing::Test {
 protected:
  // An 8-bit picture file whose pixel at (x, line from the top) is value(x, line).
  template <class Value>
  std::string WriteTile(const std::string& name, int w, int h, Value value, bool topDown = false,
                        uint16_t bits = 8) {
    TBmpLayout layout;
    layout.Width = w;
    layout.Height = topDown ? -h : h;
    layout.BitCount = bits;
    // Only an 8-bit picture gets a palette and pixels from value; at other depths value is not
    // called and the bytes stay as MakeBmp made them.
    layout.PaletteEntries = bits == 8 ? 256 : 0;
    std::vector<uint8_t> b = MakeBmp(layout);
    if (bits == 8) {
      // The pixel rows are found by counting back from the end of the file, so the header and
      // palette sizes don't matter here. Rows are padded to a multiple of four bytes: a width of 5
      // would take 8.
      const size_t offset = b.size() - static_cast<size_t>((w + 3) / 4 * 4) * h;
      for (int line = 0; line < h; ++line) {
        const int fileRow = topDown ? line : h - 1 - line;
        for (int x = 0; x < w; ++x)
          b[offset + static_cast<size_t>(fileRow) * ((w + 3) / 4 * 4) + x] = value(x, line);
      }
    }
    const std::string path = Dir.File(name);
    WriteBytes(path, b);
    return path;
  }

  // Both fields are needed: the flag chooses a file over the built-in picture, and the path says
  // which file.
  void UseFile(const std::string& path) {
    XOptions.IsGNoiseExtMask = 1;
    XOptions.StrGNoiseExtMask = path;
  }

  // The state that a failed PrepareScreenTile must leave. Source is 0 for a tile loaded from a
  // file too, so the empty Name and Bitmap are what tell a cleared tile from a loaded one.
  static void ExpectCleared(const TScreenTile& t) {
    EXPECT_EQ(t.Size, 0);
    EXPECT_TRUE(t.Tile.empty());
    EXPECT_TRUE(t.Bitmap.empty());
    EXPECT_EQ(t.BitmapWidth, 0);
    EXPECT_EQ(t.Source, 0);
    EXPECT_TRUE(t.Name.empty());
  }

  TOptionsGuard Options;
  TTempFolder Dir;
};

// Gives levels 1 to 251, and steps differently along x and line, so a flipped or transposed tile
// shows up: (7, 1) gives 21 + 7 + 1 = 29, but (1, 7) gives 3 + 49 + 1 = 53.
uint8_t Diagonal(int x, int line) { return static_cast<uint8_t>((x * 3 + line * 7) % 251 + 1); }

}  // namespace

// The built-in tile is the generator's documented construction, and every threshold level
// holds close to the same share of the tile.
TEST_F(ScreenTileTest, BuiltInTileIsTheGeneratedGreenNoise) {
  TScriptedUi ui;
  XOptions.IsGNoiseExtMask = 0;
  TScreenTile t;
  ASSERT_TRUE(PrepareScreenTile(t, -1));
  EXPECT_EQ(t.Source, SCREEN_TILE_RESOURCE);
  EXPECT_EQ(t.BitmapWidth, 256);
  ASSERT_EQ(t.Size, 256);
  const std::vector<uint8_t> generated = green_noise::MakeGreenNoiseTile(256);
  ASSERT_EQ(t.Tile, generated) << "src/resources/green_noise_tile.bmp is not the tile that "
                                  "tests/raster/green_noise_generator.h makes";
  EXPECT_EQ(t.Bitmap, green_noise::WriteGreenNoiseBmp(generated, 256));

  // The 65536 pixels don't divide evenly among levels 1 to 255: 65536 / 255 is 257 with one pixel
  // over, hence the tolerance of 1.
  std::vector<int> count(256, 0);
  for (uint8_t v : t.Tile) ++count[v];
  EXPECT_EQ(count[0], 0);
  for (int v = 1; v < 256; ++v) EXPECT_NEAR(count[v], 65536 / 255, 1) << v;

  // The same object is used again, so this tile is resampled after the full-size one was made in
  // it.
  ASSERT_TRUE(PrepareScreenTile(t, 140));
  EXPECT_EQ(t.Size, 140);
  EXPECT_EQ(t.Tile.size(), 140u * 140);
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(ScreenTileTest, AFileTileOfItsOwnSizeIsCopiedTopLineFirst) {
  TScriptedUi ui;
  for (bool topDown : {false, true}) {
    UseFile(WriteTile(topDown ? "down.bmp" : "up.bmp", 300, 300, Diagonal, topDown));
    TScreenTile t;
    ASSERT_TRUE(PrepareScreenTile(t, -1)) << topDown;
    EXPECT_EQ(t.Source, 0);
    EXPECT_EQ(t.Name, XOptions.StrGNoiseExtMask);
    EXPECT_EQ(t.BitmapWidth, 300);
    ASSERT_EQ(t.Size, 300);
    // The first two lines, a middle one and the last reveal both a reversed row order and a shift
    // by one line.
    for (int line : {0, 1, 150, 299})
      for (int x : {0, 7, 299}) EXPECT_EQ(t.Tile[line * 300 + x], Diagonal(x, line)) << line;
  }
}

TEST_F(ScreenTileTest, AFileTileIsResampledToTheMaskSize) {
  TScriptedUi ui;
  // Lines of one level each, brighter downwards: the resampled tile keeps the order.
  auto level = [](int line) { return line * 255 / 299; };
  UseFile(WriteTile("lines.bmp", 300, 300,
                    [&](int, int line) { return static_cast<uint8_t>(level(line)); }));
  TScreenTile t;
  ASSERT_TRUE(PrepareScreenTile(t, 140));
  ASSERT_EQ(t.Size, 140);
  ASSERT_EQ(t.Tile.size(), 140u * 140);
  for (int k = 0; k < 140; ++k) {
    // Line k samples between two lines of the file, the interpolated level truncated.
    const double y = std::min((k + 0.5) * 300 / 140, 298.0);
    // For k = 70, y is 151.07, between levels 128 and 129, which truncates to 128. For k = 139, y
    // would be 298.93 and is held at 298, so a + 1 stays within the 300 lines and the result is
    // level 254.
    const int a = static_cast<int>(y);
    const int want = static_cast<int>(level(a) + (level(a + 1) - level(a)) * (y - a));
    EXPECT_EQ(t.Tile[k * 140], want) << k;
    // Each line has one level, so the last column must equal the first; a difference would mean
    // that sampling at the right edge ran into another line.
    EXPECT_EQ(t.Tile[k * 140 + 139], t.Tile[k * 140]);
  }
  for (int size : {70, 400}) {
    EXPECT_TRUE(PrepareScreenTile(t, size));
    EXPECT_EQ(t.Size, size);
  }
}

TEST_F(ScreenTileTest, ANonSquareTileIsRefusedWithTheSquareMessage) {
  TScriptedUi ui;
  UseFile(WriteTile("wide.bmp", 256, 200, Diagonal));
  // The answer is queued before the call because the message box opens inside PrepareScreenTile.
  ui.Answer(IDOK);
  TScreenTile t;
  EXPECT_FALSE(PrepareScreenTile(t, 140));
  ExpectCleared(t);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "GreenNoise mask should be square");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
}

TEST_F(ScreenTileTest, OtherFailuresAreSilentAndClearTheTile) {
  TScriptedUi ui;
  const std::string good = WriteTile("good.bmp", 100, 100, Diagonal);
  std::vector<uint8_t> truncated = ReadBytes(good);
  // Guards the erase below, which would start before the beginning of a shorter vector.
  ASSERT_GT(truncated.size(), 500u);
  // The rows are 100 bytes each, so the file loses its last five while the header still promises
  // 100.
  truncated.erase(truncated.end() - 500, truncated.end());
  WriteBytes(Dir.File("short.bmp"), truncated);
  std::vector<uint8_t> noBmp = ReadBytes(good);
  noBmp[0] = 'X';
  WriteBytes(Dir.File("nobmp.bmp"), noBmp);
  const std::string deep = WriteTile("deep.bmp", 100, 100, Diagonal, false, 24);

  struct TCase {
    std::string Path;
    int MaskSize;
  };
  for (const TCase& c : {TCase{good, 50}, {good, 401}, {good, 0}, {Dir.File("none.bmp"), 140},
                         {Dir.File("short.bmp"), 140}, {Dir.File("nobmp.bmp"), 140}, {deep, 140},
                         {Dir.Path, 140}}) {
    UseFile(c.Path);
    TScreenTile t;
    // The good file fails only for its mask size. Filling the tile first shows that such a refusal
    // also clears a tile that was ready for use.
    if (c.Path == good) {
      ASSERT_TRUE(PrepareScreenTile(t, 140));
    }
    EXPECT_FALSE(PrepareScreenTile(t, c.MaskSize)) << c.Path << " " << c.MaskSize;
    ExpectCleared(t);
  }
  // A named pipe is refused at once, not read once a writer comes.
  TNamedPipe pipe(Dir.File("x.bmp"));
  ASSERT_TRUE(pipe.Made());
  UseFile(pipe.Path);
  TScreenTile t;
  // Starts as true, so the false expected below can only come from the call.
  bool prepared = true;
  EXPECT_TRUE(pipe.ReturnsAtOnce([&] { prepared = PrepareScreenTile(t, 140); }));
  EXPECT_FALSE(prepared);
  ExpectCleared(t);
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(ScreenTileTest, ALoadedPictureAndATileOfTheSameSizeAreReused) {
  TScriptedUi ui;
  const std::string path = WriteTile("reuse.bmp", 200, 200, Diagonal);
  UseFile(path);
  TScreenTile t;
  ASSERT_TRUE(PrepareScreenTile(t, 140));
  const uint8_t* tile = t.Tile.data();
  // With the file gone, the next calls can succeed only from what t already holds. The unchanged
  // data address also shows that the tile's buffer was not replaced.
  std::filesystem::remove(path);
  EXPECT_TRUE(PrepareScreenTile(t, 140));
  EXPECT_EQ(t.Tile.data(), tile);
  EXPECT_TRUE(PrepareScreenTile(t, 170));  // made again from the loaded picture
  EXPECT_EQ(t.Size, 170);

  // Another source loads anew: the built-in picture, then the missing file again.
  XOptions.IsGNoiseExtMask = 0;
  ASSERT_TRUE(PrepareScreenTile(t, 170));
  EXPECT_EQ(t.Source, SCREEN_TILE_RESOURCE);
  EXPECT_TRUE(t.Name.empty());
  // The path is the one loaded at first, but the built-in picture has since taken its place in t,
  // so the file must be read again, and that fails.
  UseFile(path);
  EXPECT_FALSE(PrepareScreenTile(t, 170));
  ExpectCleared(t);
}

TEST_F(ScreenTileTest, APixelStaysWhereItReachesTheTileValue) {
  TScriptedUi ui;
  TScreenTile t;
  t.Size = 2;
  t.Tile = {10, 20, 30, 40};  // first row at stored rows 0, 2, 4 ...
  // The five pixels of a row are padded to 8 bytes, so a byte's offset is y * 8 + x, and the
  // offset code counts the padding too.
  const int w = 5, h = 3, stride = 8;
  std::vector<uint8_t> code(PIXEL_OFFSET_TABLE_SIZE);
  // A different code for neighbouring offsets makes a pixel decoded with the wrong entry come out
  // wrong.
  for (size_t i = 0; i < code.size(); ++i) code[i] = static_cast<uint8_t>(i * 13 + 1);
  const uint8_t in[h][w] = {{10, 19, 9, 20, 0}, {30, 39, 31, 41, 29}, {11, 20, 255, 0, 10}};
  // The tile repeats by stored row and column: row 0 is compared with 10, 20, 10, 20, 10, so 19
  // falls below 20 and becomes 0, while the 20 in column 3 equals its threshold and stays.
  const uint8_t want[h][w] = {{10, 0, 0, 20, 0}, {30, 0, 31, 41, 0}, {11, 20, 255, 0, 10}};
  std::vector<uint8_t> bytes(stride * h, 0);
  // The bytes hold level plus code modulo 256: 255 at offset 18 has code 235 and is stored as 234.
  // Get undoes this, so the results are compared as plain levels.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bytes[y * stride + x] = static_cast<uint8_t>(in[y][x] + code[y * stride + x]);
  TPixelView v;
  v.Pixels = bytes.data();
  v.Width = w;
  v.Height = h;
  v.Stride = stride;
  v.OffsetCode = code.data();
  EXPECT_EQ(ApplyScreenTile(t, v, nullptr), 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) EXPECT_EQ(v.Get(y * stride + x), want[y][x]) << x << " " << y;
  EXPECT_EQ(ui.StatusText(), "Ready");

  // A tile of size 0 has no thresholds to compare with, so the call reports 0.
  TScreenTile none;
  EXPECT_EQ(ApplyScreenTile(none, v, nullptr), 0);
}

TEST_F(ScreenTileTest, EscapeAfterRow256KeepsTheRowsDone) {
  TScriptedUi ui;
  TScreenTile t;
  t.Size = 1;
  t.Tile = {100};
  // Each pixel is 50, below the only threshold of 100, so a finished row turns to 0 and an
  // untouched one keeps 50. No OffsetCode is set, so the bytes are the levels themselves.
  std::vector<uint8_t> bytes(4 * 600, 50);
  TPixelView v;
  v.Pixels = bytes.data();
  v.Width = 4;
  v.Height = 600;
  v.Stride = 4;
  int cancel = 0;
  // The first poll, after row 0, takes the one key press: only row 0 is done.
  ui.PressEscape();
  EXPECT_EQ(ApplyScreenTile(t, v, &cancel), 0);
  EXPECT_EQ(cancel, 1);
  for (int y = 0; y < 600; ++y) EXPECT_EQ(bytes[y * 4], y == 0 ? 0 : 50) << y;
}

// A compressed picture's header may give any height, the least int among them: it is no square
// tile, and says so like any other.
TEST_F(ScreenTileTest, ACompressedPictureOfTheLeastHeightIsNoSquare) {
  TScriptedUi ui;
  // The last is square but compressed: refused without a word.
  for (const int32_t height : {INT32_MIN, INT32_MIN + 1, -100}) {
    TBmpLayout layout;
    layout.Width = 100;
    // MakeBmp gets a height of 1, which keeps the file small; the height under test is written
    // into the header afterwards.
    layout.Height = 1;
    layout.Compression = 1;  // RLE8: the rows are not counted against the file
    layout.PaletteEntries = 256;
    std::vector<uint8_t> b = MakeBmp(layout);
    // Byte 22 is where a BMP header keeps its height, as four little-endian bytes. INT32_MIN has
    // no positive counterpart in 32 bits, so its size can't be had by plain negation.
    PutLe(b, 22, static_cast<uint32_t>(height), 4);
    const std::string path = Dir.File("rle.bmp");
    WriteBytes(path, b);
    UseFile(path);
    // -100 means 100 lines from the top, which matches the width, so no square message comes and
    // no answer is queued.
    if (height != -100) ui.Answer(IDOK);
    TScreenTile t;
    EXPECT_FALSE(PrepareScreenTile(t, 140)) << height;
    ExpectCleared(t);
  }
  ASSERT_EQ(ui.Shown().size(), 2u);
  for (const auto& shown : ui.Shown()) EXPECT_EQ(shown.Text, "GreenNoise mask should be square");
}
