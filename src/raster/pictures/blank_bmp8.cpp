/*
 * Writes a blank 8-bit BMP through a C stream: headers and palette in one block, then the same
 * prepared row for each line, then padding. A failed write clears the running result, which skips
 * the remaining rows and makes the function return 0.
 */
#include "raster/pictures/blank_bmp8.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/files/le_bytes.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/relief_palette.h"
#include "common/files/regular_file.h"

namespace {

struct TBlankFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

int WriteBlankBmp8(const std::string& path, int width, int height, uint8_t fill, bool headerOnly,
                   bool relief, double pixelSizeMm) {
  if (width < 0 || height < 0) return 0;
  std::unique_ptr<std::FILE, TBlankFileCloser> f(CreateRegularFileStream(path, "w+b"));
  if (!f) return 0;
  const uint64_t rowBytes = static_cast<uint64_t>(Bmp8Stride(width));
  uint8_t head[BLANK_BMP8_DATA_OFFSET] = {};
  head[0] = 'B';
  head[1] = 'M';
  // The size field leaves out the final padding: 5 × 2 pixels take two rows of 8 bytes, so it
  // holds 1094 while the file grows to 1096.
  PutLe32(head + 2,
          static_cast<uint32_t>(rowBytes * static_cast<uint64_t>(height) + BLANK_BMP8_DATA_OFFSET));
  PutLe32(head + 10, BLANK_BMP8_DATA_OFFSET);
  uint8_t* info = head + BMP_FILE_HEADER_SIZE;
  uint8_t* palette = info + BMP_INFO_HEADER_SIZE;
  FillBitmapInfo8(info, palette, width, height, pixelSizeMm);
  if (relief) FillReliefScreenPalette(palette);
  bool ok = std::fwrite(head, 1, sizeof head, f.get()) == sizeof head;
  if (!headerOnly && ok) {
    // The row starts as zeros and only the first width bytes get the fill, which leaves the
    // alignment bytes 0.
    std::vector<uint8_t> row(rowBytes, 0);
    std::fill(row.begin(), row.begin() + width, fill);
    for (int y = 0; y < height && ok; ++y)
      ok = std::fwrite(row.data(), 1, row.size(), f.get()) == row.size();
  }
  long length = std::ftell(f.get());
  if (ok && length >= 0 && length % 4 != 0) {
    static const uint8_t zeros[4] = {};
    const size_t pad = static_cast<size_t>(4 - length % 4);
    ok = std::fwrite(zeros, 1, pad, f.get()) == pad;
    length = std::ftell(f.get());
  }
  // Buffered bytes may fail to reach the file only now, and the closer ignores the result of
  // fclose, so the flush has to be checked here.
  if (std::fflush(f.get()) != 0) ok = false;
  return ok && length > 0 ? 1 : 0;
}
