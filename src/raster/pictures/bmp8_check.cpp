/*
 * Runs the reader for the given layout and then one shared format check. The second step is
 * skipped when the reader fails, so the reader's message is kept.
 */
#include "raster/pictures/bmp8_check.h"

#include "raster/pictures/bmp8_header.h"

namespace {

constexpr int NOT_8_BIT_MSG = 806;
constexpr int COMPRESSED_MSG = 807;
constexpr int TOO_WIDE_MSG = 357;

// errorId must be 0 on entry: it is set only on failure, and the result is read back from it.
bool CheckFormat(const TBmpInfo& info, int& errorId) {
  // Negating in 64 bits keeps the lowest 32-bit height from overflowing.
  const int64_t rows = info.Height < 0 ? -static_cast<int64_t>(info.Height) : info.Height;
  if (info.Planes != 1 || info.BitCount != 8)
    errorId = NOT_8_BIT_MSG;
  else if (info.Compression != 0)
    errorId = COMPRESSED_MSG;
  else if (info.Width > BMP_MAX_SIDE)
    errorId = TOO_WIDE_MSG;
  else if (rows > BMP_MAX_SIDE)
    errorId = BMP_HEIGHT_TOO_BIG_MSG;
  return errorId == 0;
}

}  // namespace

bool CheckBmp8File(const uint8_t* data, uint64_t size, TBmpInfo& info, int& errorId) {
  return ParseBmpFile(data, size, info, errorId) && CheckFormat(info, errorId);
}

bool CheckBmp8Dib(const uint8_t* block, uint64_t size, TBmpInfo& info, int& errorId) {
  return ParseBmpDib(block, size, info, errorId) && CheckFormat(info, errorId);
}
