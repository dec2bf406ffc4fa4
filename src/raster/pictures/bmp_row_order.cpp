/*
 * Maps the whole file, swaps its rows in place from both ends towards the middle and then stores
 * the positive height. Because the sign is changed along with the rows, a second call finds a
 * bottom-up file and leaves it alone.
 */
#include "raster/pictures/bmp_row_order.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

#include "common/files/le_bytes.h"
#include "common/pictures/bmp_info.h"
#include "raster/pictures/img_file.h"

namespace {

// The height lies 8 bytes into the info header, which follows the 14-byte file header.
constexpr uint64_t kHeightField = 22;

}  // namespace

bool StoreRowsBottomUp(TImgFile& file) {
  const int64_t length = file.Length();
  if (length <= 0) return true;
  const auto size = static_cast<uint64_t>(length);
  // A shared mapping with write access needs a file opened for writing, so a read-only file is
  // mapped for reading just to inspect it.
  const int access = file.IsWritable() ? PROT_READ | PROT_WRITE : PROT_READ;
  void* view = mmap(nullptr, size, access, MAP_SHARED, file.Handle(), 0);
  if (view == MAP_FAILED) return true;
  auto* bytes = static_cast<uint8_t*>(view);
  TBmpInfo info;
  int errorId = 0;
  bool ok = true;
  // The reader has checked that the rows lie within the file; rows without bytes have nothing
  // to turn round.
  if (ParseBmpFile(bytes, size, info, errorId) && info.Height < 0 && info.Compression == 0 &&
      info.Stride() > 0) {
    if (file.IsWritable()) {
      const uint64_t stride = info.Stride();
      const auto rows = static_cast<uint64_t>(-static_cast<int64_t>(info.Height));
      uint8_t* first = bytes + info.PixelOffset;
      // Five rows swap 0 with 4 and 1 with 3, and row 2 stays. A negative height means at least
      // one row, so rows - 1 cannot wrap.
      for (uint64_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(first + top * stride, first + (top + 1) * stride,
                         first + bottom * stride);
      PutLe32(bytes + kHeightField, static_cast<uint32_t>(rows));
    } else {
      ok = false;
    }
  }
  return munmap(view, size) == 0 && ok;
}
