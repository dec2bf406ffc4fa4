/*
 * Moves whole rows between a picture's stored bytes and plain pixels. Reading takes the offset
 * code off first and then applies the mask; writing only adds the code, so a row read through a
 * mask and written back keeps the masked values.
 */
#include "raster/pictures/pixel_view.h"

#include <algorithm>
#include <cstring>

#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_runs.h"

namespace {

constexpr std::size_t kMaskChunk = 1024;

}  // namespace

void TPixelView::ReadSpan(int y, int x0, int columns, uint8_t* row) const {
  // The offset counts from the start of the picture, not of the row, because both the code table
  // and the mask are indexed by it.
  const std::size_t start = RowOffset(y) + static_cast<std::size_t>(x0);
  const auto n = static_cast<std::size_t>(columns);
  if (OffsetCode)
    RemoveOffsetCode(row, Pixels + start, start, n, OffsetCode);
  else
    std::memcpy(row, Pixels + start, n);
  if (!Mask) return;
  const bool clear = MaskMode == MASK_CLEAR;
  if (const uint8_t* plain = Mask->PlainPixels()) {
    ApplyMaskRun(row, plain + start, n, clear);
    return;
  }
  uint8_t m[kMaskChunk];
  // A mask without plain bytes is fetched pixel by pixel in chunks: 2500 columns take 1024, 1024
  // and 452.
  for (std::size_t x = 0; x < n; x += kMaskChunk) {
    const std::size_t count = std::min(kMaskChunk, n - x);
    for (std::size_t i = 0; i < count; ++i) m[i] = Mask->GetPixel(start + x + i);
    ApplyMaskRun(row + x, m, count, clear);
  }
}

void TPixelView::WriteRow(int y, const uint8_t* row) const {
  const std::size_t start = RowOffset(y);
  if (OffsetCode)
    AddOffsetCode(Pixels + start, row, start, static_cast<std::size_t>(Width), OffsetCode);
  else
    std::memcpy(Pixels + start, row, Width);
}

TPixelView PixelViewOf(const TImgBuf& buffer) {
  // The view borrows the buffer's pointers, so the buffer must outlive it.
  TPixelView v;
  v.Pixels = buffer.Pixels;
  v.Width = buffer.Width;
  v.Height = buffer.Height;
  v.Stride = buffer.Stride;
  if (buffer.IsOffsetCoded) v.OffsetCode = gPixelOffsetTable.data();
  if (buffer.MaskBuf && buffer.MaskOwner && buffer.MaskOwner->IsMaskOn &&
      buffer.MaskBuf->Pixels) {
    v.Mask = buffer.MaskBuf;
    v.MaskMode = buffer.MaskOwner->MaskMode == 1 ? MASK_CLEAR : MASK_CAP;
  }
  return v;
}
