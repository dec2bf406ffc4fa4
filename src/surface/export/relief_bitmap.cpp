/*
 * Turns the relief's heights into grey bytes and stores them as a bitmap. A blank bitmap, made in
 * a temporary file beside the target, supplies the header and palette; the file is then cut to
 * that length and the real rows are appended. The target changes only at the final rename, and a
 * failure before it removes the temporary file.
 */
#include "surface/export/relief_bitmap.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/files/file_replace.h"
#include "common/files/regular_file.h"
#include "raster/pictures/blank_bmp8.h"
#include "surface/relief/relief.h"

uint8_t HeightToGrey(int32_t v, int32_t lowest, int32_t highest) {
  // With lowest -1000 and highest -200, a v of -600 gives 127.5, which rounds to 128. Equal bounds
  // would divide by zero, so callers must rule them out.
  const double grey = std::round((static_cast<double>(v) - lowest) * 255.0 / (static_cast<double>(highest) - lowest));
  // 0 is kept for black cells, so the lowest height becomes 1.
  if (grey < 1) return 1;
  if (grey > 255) return 255;
  return static_cast<uint8_t>(grey);
}

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The rows appended after the header, bottom row first.
bool AppendReliefRows(const TRelief& g, int fd, bool detailBlack) {
  std::vector<uint8_t> line(static_cast<size_t>(ReliefStride(g.Columns)), 0);
  for (int32_t row = g.Rows - 1; row >= 0; --row) {
    for (int32_t c = 0; c < g.Columns; ++c) {
      const int16_t h = g.LoadHeight(c, row);
      const uint8_t m = g.LoadMask(c, row);
      const bool black = h == 0 || (m & RM_OUTSIDE) || (detailBlack && m == RM_DETAIL);
      line[static_cast<size_t>(c)] = black ? 0 : HeightToGrey(-std::abs(int32_t{h}), g.ZLow, g.ZHigh);
    }
    if (!WriteAll(fd, line.data(), line.size())) return false;
  }
  return true;
}

}  // namespace

int WriteReliefBitmap(TRelief& relief, const std::string& path, bool detailBlack,
                      double pixelSizeMm) {
  TRelief& g = relief;
  if (!g.IsOpen()) return 0;
  g.UpdateStats();
  if (g.ZLow == g.ZHigh || g.ZLow == 32766 || g.ZHigh == -32767) return 0;
  std::string tmp;
  const int made = CreateTempFileBeside(path, tmp);
  if (made < 0) return 0;
  close(made);
  bool ok = WriteBlankBmp8(tmp, g.Columns, g.Rows, 0, true, false, pixelSizeMm) == 1;
  const int fd = ok ? OpenRegularFileInPlace(tmp) : -1;
  // The header writer pads its file to a multiple of 4 bytes; the rows start right after the
  // palette, where the header says they do.
  ok = fd >= 0 && ftruncate(fd, BLANK_BMP8_DATA_OFFSET) == 0 &&
       lseek(fd, BLANK_BMP8_DATA_OFFSET, SEEK_SET) == BLANK_BMP8_DATA_OFFSET &&
       AppendReliefRows(g, fd, detailBlack);
  // close can report a late write error, so it too decides whether the rename happens.
  if (fd >= 0 && close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return 1;
  // unlink may change errno, which the caller reports.
  const int err = errno;
  unlink(tmp.c_str());
  errno = err;
  return 0;
}
