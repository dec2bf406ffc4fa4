/*
 * Turns an 8-bit square BMP into a tile of thresholds and screens pictures with it in place.
 * PrepareScreenTile has to succeed first: it picks the external or the built-in mask, parses its
 * bytes and lets MakeTile cut or scale the values to the wanted size. ApplyScreenTile then repeats
 * the tile across and down the picture. The raw bitmap stays in the tile object between calls, so
 * a new size needs no new read of the source.
 */
#include "raster/halftone/screen_tile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "common/files/regular_file.h"
#include "common/pictures/bmp_info.h"
#include "common/frame/escape_key.h"
#include "common/pictures/image_strips.h"
#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/frame/ready_prompt.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"

extern const unsigned char gGreenNoiseTileData[];
extern const std::size_t gGreenNoiseTileSize;

namespace {

constexpr int kTilePollRows = 256;
constexpr int kMinTile = 70;
constexpr int kMaxTile = 400;
constexpr int kOwnSize = -1;

// Appends to bytes, so the caller passes an empty vector. An interrupted read is retried; on a
// real error the bytes read so far remain and false is returned.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return false;
  uint8_t chunk[1 << 16];
  bool ok = true;
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  close(fd);
  return ok;
}

// A loaded picture's pixels as stored rows, bottom-up, each padded to a multiple of 4 bytes.
class TPlainPicture final : public IPixelSource {
 public:
  // The stride rounds the width up to a multiple of 4: 70 pixels take 72 bytes.
  TPlainPicture(int w, int h) : Width(w), Height(h), Stride((w + 3) / 4 * 4) {
    Bytes.assign(static_cast<std::size_t>(Stride) * h, 0);
  }
  uint8_t GetPixel(std::size_t offset) const override { return Bytes[offset]; }
  uint8_t* Row(int storedRow) {
    return Bytes.data() + static_cast<std::size_t>(storedRow) * Stride;
  }

  int Width, Height, Stride;
  std::vector<uint8_t> Bytes;
};

// The tile values from the loaded picture: it must be square, the size one of the allowed, and
// its pixels 8-bit indexes, which are taken as the values; the tile's first row is the
// picture's top line.
bool MakeTile(TScreenTile& tile, const TBmpInfo& info, int maskSize) {
  const int w = info.Width;
  // A height of INT_MIN has no positive counterpart in an int: the side is compared in 64 bits.
  const int64_t rows = info.Height < 0 ? -static_cast<int64_t>(info.Height) : info.Height;
  if (w != rows) {
    YesNoDialog("GreenNoise mask should be square", STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
    return false;
  }
  const int h = w;
  int size;
  if (maskSize >= kMinTile && maskSize <= kMaxTile)
    size = maskSize;
  else if (maskSize == kOwnSize)
    size = w;
  else
    return false;
  // Only 8-bit indexed pixels are read; their indexes are the tile values.
  if (info.BitCount != 8 || info.Compression != 0) return false;

  TPlainPicture picture(w, h);
  const uint64_t fileStride = info.Stride();
  for (int r = 0; r < h; ++r) {
    // Rows are brought to bottom-up order whatever the file's: a positive height means the file is
    // bottom-up already, a negative one that its first row is the top line.
    const int fileRow = info.Height > 0 ? r : h - 1 - r;
    std::copy_n(tile.Bitmap.data() + info.PixelOffset + fileRow * fileStride, w, picture.Row(r));
  }

  std::vector<uint8_t> values(static_cast<std::size_t>(size) * size);
  // Both branches turn the rows over, so that tile row 0 is the top line, and drop the row
  // padding, since ApplyScreenTile steps by size alone.
  if (size == w) {
    for (int k = 0; k < size; ++k)
      std::copy_n(picture.Row(h - 1 - k), size, values.data() + static_cast<std::size_t>(k) * size);
  } else {
    std::vector<uint8_t> scaled;
    if (!ReadImageStrips(w, h, size, size, nullptr, nullptr, picture, STRIPS_QUIET, scaled))
      return false;
    const std::size_t stride = (static_cast<std::size_t>(size) + 3) / 4 * 4;
    for (int k = 0; k < size; ++k)
      std::copy_n(scaled.data() + (size - 1 - k) * stride, size,
                  values.data() + static_cast<std::size_t>(k) * size);
  }
  // The tile is replaced only here, after every check and the scaling have passed.
  tile.Tile = std::move(values);
  tile.Size = size;
  return true;
}

}  // namespace

// Swapping with an empty vector gives the memory back, which clear() need not do. With
// forgetSource false the bitmap and its origin stay, ready for another size.
void TScreenTile::Clear(bool forgetSource) {
  std::vector<uint8_t>().swap(Tile);
  Size = 0;
  if (!forgetSource) return;
  std::vector<uint8_t>().swap(Bitmap);
  BitmapWidth = 0;
  Source = 0;
  Name.clear();
}

bool PrepareScreenTile(TScreenTile& tile, int maskSize) {
  // Choose the source; a picture already loaded from it is reused.
  bool loaded = false;
  if (XOptions.IsGNoiseExtMask) {
    if (!tile.Name.empty() && tile.Name == XOptions.StrGNoiseExtMask) {
      // Size is never kOwnSize, so a request for the picture's own size makes the tile again from
      // the kept bitmap.
      if (!tile.Tile.empty() && tile.Size == maskSize) return true;
      tile.Clear(false);
      loaded = true;
    } else {
      tile.Clear(true);
      tile.Name = XOptions.StrGNoiseExtMask;
      loaded = ReadWholeFile(tile.Name, tile.Bitmap);
    }
  } else {
    if (tile.Source == SCREEN_TILE_RESOURCE) {
      if (!tile.Tile.empty() && tile.Size == maskSize) return true;
      tile.Clear(false);
      loaded = true;
    } else {
      tile.Clear(true);
      tile.Bitmap.assign(gGreenNoiseTileData, gGreenNoiseTileData + gGreenNoiseTileSize);
      tile.Source = SCREEN_TILE_RESOURCE;
      loaded = true;
    }
  }
  TBmpInfo info;
  int errorId = 0;
  if (loaded && ParseBmpFile(tile.Bitmap.data(), tile.Bitmap.size(), info, errorId)) {
    tile.BitmapWidth = info.Width;
    if (MakeTile(tile, info, maskSize)) return true;
  }
  // After a failure nothing is remembered, so the next call loads the source afresh.
  tile.Clear(true);
  return false;
}

int ApplyScreenTile(const TScreenTile& tile, const TPixelView& picture, int* cancelOut) {
  if (tile.Tile.empty() || tile.Size <= 0) return 0;
  Ui().SetStatusText("Making bitmap image, please wait or press ESC to cancel.");
  const int size = tile.Size;
  std::vector<uint8_t> row(picture.Width);
  int result = 1;
  for (int y = 0; y < picture.Height; ++y) {
    picture.ReadRow(y, row.data());
    const uint8_t* t = tile.Tile.data() + static_cast<std::size_t>(y % size) * size;
    for (int x = 0, tx = 0; x < picture.Width; ++x) {
      // Pixels below the threshold become 0, the others keep their value: against 100, 99 turns to
      // 0 and 100 stays.
      if (row[x] < t[tx]) row[x] = 0;
      if (++tx == size) tx = 0;
    }
    picture.WriteRow(y, row.data());
    if (y % kTilePollRows == 0) {
      // Row y is already written here, so a cancel leaves rows 0 to y screened and the rest
      // untouched.
      if (cancelOut && IsEscPressed()) {
        *cancelOut = 1;
        result = 0;
        break;
      }
      Ui().SetProgress(static_cast<int>(100LL * y / picture.Height));
    }
  }
  Ui().SetProgress(0);
  ShowReadyPrompt();
  return result;
}

int ApplyScreenTile(const TScreenTile& tile, TImgBuf& picture, int* cancelOut) {
  return ApplyScreenTile(tile, PixelViewOf(picture), cancelOut);
}
