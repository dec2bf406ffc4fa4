/*
 * Builds 8-bit BMP pictures in memory, finds their non-black area, checks foreign BMP bytes and
 * writes a part of them to a file. CheckClipBmp fills the TBmpInfo that WriteClipBmpFile relies on
 * for offsets and row order, so it must succeed first on the same bytes. Rectangles count rows
 * from the top while stored rows usually run from the bottom, hence the row flips.
 */
#include "document/clipboard/clip_bmp.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/files/le_bytes.h"
#include "common/files/populate_pages.h"
#include "common/pictures/bmp_layer_check.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_file.h"

size_t TClipBmp::RowsOffset() { return BMP8_HEADER_SIZE; }

void ReserveClipBytes(std::vector<uint8_t>& bytes, size_t size) {
  bytes.clear();
  // Reserving comes first so that data() points at the block the request is for; clear() alone
  // would leave the old capacity.
  bytes.reserve(size);
  AskLargePages(bytes.data(), size);
}

bool MakeClipBmp(TClipBmp& bmp, int width, int height, int32_t step) {
  if (width < 1 || height < 1 || width > BMP_MAX_SIDE || height > BMP_MAX_SIDE) return false;
  bmp.Width = width;
  bmp.Height = height;
  bmp.Stride = Bmp8Stride(width);
  const size_t size = BMP8_HEADER_SIZE + static_cast<size_t>(bmp.Stride) * height;
  ReserveClipBytes(bmp.Bytes, size);
  // The size fits the reserved capacity, so the vector does not move away from the block prepared
  // above. The zero fill also supplies the black pixels and the row padding.
  bmp.Bytes.assign(size, 0);
  uint8_t* p = bmp.Bytes.data();
  p[0] = 'B';
  p[1] = 'M';
  PutLe32(p + 2, static_cast<uint32_t>(size));
  PutLe32(p + 10, BMP8_HEADER_SIZE);
  FillBitmapInfo8(p + BMP_FILE_HEADER_SIZE, p + BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE, width,
                  height, step / 16000.0);
  return true;
}

void SetClipBmpResolution(TClipBmp& bmp, int32_t x, int32_t y) {
  // Offsets 24 and 28 of the info header are its horizontal and vertical pixels per metre. The
  // buffer must already hold a header, as after MakeClipBmp.
  PutLe32(bmp.Bytes.data() + BMP_FILE_HEADER_SIZE + 24, x);
  PutLe32(bmp.Bytes.data() + BMP_FILE_HEADER_SIZE + 28, y);
}

TRect FindClipBmpContent(const TClipBmp& bmp) {
  // The bounds start inverted, so the first row with content sets them all, and left >= right at
  // the end means no such row was found.
  int left = bmp.Width, right = 0, top = bmp.Height, bottom = 0;
  for (int y = 0; y < bmp.Height; ++y) {
    const uint8_t* row = bmp.Row(bmp.Height - 1 - y);
    int first = 0;
    while (first < bmp.Width && row[first] == 0) ++first;
    if (first == bmp.Width) continue;
    // This scan needs no lower bound: the row is known to hold a non-zero pixel at first.
    int last = bmp.Width - 1;
    while (row[last] == 0) --last;
    left = std::min(left, first);
    // Right and bottom are exclusive: a single pixel at column 3, row 5 gives {3, 5, 4, 6}.
    right = std::max(right, last + 1);
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (left >= right) return {};
  return TRect{left, top, right, bottom};
}

bool CheckClipBmp(const std::vector<uint8_t>& file, TBmpInfo& info, int& errorId) {
  errorId = 0;
  if (!ParseBmpFile(file.data(), file.size(), info, errorId)) return false;
  return CheckBmp8ForLayer(info, std::nullopt, errorId);
}

bool WriteClipBmpFile(const std::vector<uint8_t>& file, const TBmpInfo& info, const TRect& part,
                      const std::string& path) {
  const int height = info.Height < 0 ? -info.Height : info.Height;
  TRect r = part;
  // Only a part that is empty as given means the whole picture. One that becomes empty by the
  // clipping below fails, before any file is created.
  if (r.right <= r.left || r.bottom <= r.top) r = TRect{0, 0, info.Width, height};
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, info.Width);
  r.bottom = std::min(r.bottom, height);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w < 1 || h < 1) return false;
  std::unique_ptr<TImgFile> out = TImgFile::Create(path);
  if (!out) return false;
  uint8_t header[BMP8_HEADER_SIZE] = {};
  const int32_t stride = Bmp8Stride(w);
  header[0] = 'B';
  header[1] = 'M';
  PutLe32(header + 2, static_cast<uint32_t>(BMP8_HEADER_SIZE + static_cast<size_t>(stride) * h));
  PutLe32(header + 10, BMP8_HEADER_SIZE);
  FillBitmapInfo8(header + BMP_FILE_HEADER_SIZE,
                  header + BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE, w, h, 0);
  // Replaces the resolution written for a pixel size of 0 with the source's own integers, so no
  // rounding creeps in.
  PutLe32(header + BMP_FILE_HEADER_SIZE + 24, info.XPelsPerMeter);
  PutLe32(header + BMP_FILE_HEADER_SIZE + 28, info.YPelsPerMeter);
  if (!out->Write(header, sizeof header)) return false;
  const uint64_t srcStride = info.Stride();
  // Whole rows stored bottom-up without padding are the file's rows as they lie: one write.
  if (info.Height > 0 && w == info.Width && w == stride && srcStride == static_cast<uint64_t>(w)) {
    // With 100 rows and a part ending at row 40, the part's lowest row is stored row 60, and the h
    // rows from there reach up to its top.
    const uint64_t first = static_cast<uint64_t>(height - r.bottom);
    return out->Write(file.data() + info.PixelOffset + first * srcStride,
                      static_cast<size_t>(srcStride) * static_cast<size_t>(h));
  }
  // Each copy overwrites only the first w bytes, so the padding stays zero.
  std::vector<uint8_t> row(static_cast<size_t>(stride), 0);
  // Rows go out bottom-up: the part's last row first.
  for (int y = r.bottom - 1; y >= r.top; --y) {
    // A negative height marks rows stored top-down, where the stored index is already the row from
    // the top.
    const uint64_t stored = info.Height < 0 ? static_cast<uint64_t>(y) : static_cast<uint64_t>(height - 1 - y);
    const uint8_t* src = file.data() + info.PixelOffset + stored * srcStride;
    std::memcpy(row.data(), src + r.left, static_cast<size_t>(w));
    if (!out->Write(row.data(), row.size())) return false;
  }
  return true;
}

// The division truncates: 10000 pixels per metre give 1600, 39370 give 406.
int32_t ClipPixelStep(int32_t d) { return d < 1 ? 0 : 16000000 / d; }
