#include "raster/pictures/pixel_view.h"

#include <algorithm>
#include <cstring>

#include "raster/pictures/img_buf.h"

namespace {

// Adds (sign +1) or subtracts (sign -1) the code entries of the offsets start .. start + n - 1.
// The table repeats every PIXEL_OFFSET_TABLE_SIZE bytes, so the work goes in runs that do not wrap.
template <int Sign>
void ApplyCode(uint8_t* dst, const uint8_t* src, std::size_t start, int n, const uint8_t* code) {
  int x = 0;
  while (x < n) {
    const std::size_t k = (start + x) % PIXEL_OFFSET_TABLE_SIZE;
    const int run = static_cast<int>(std::min<std::size_t>(n - x, PIXEL_OFFSET_TABLE_SIZE - k));
    for (int i = 0; i < run; ++i)
      dst[x + i] = static_cast<uint8_t>(src[x + i] + Sign * code[k + i]);
    x += run;
  }
}

}  // namespace

void TPixelView::ReadRow(int y, uint8_t* row) const {
  const std::size_t start = RowOffset(y);
  if (OffsetCode)
    ApplyCode<-1>(row, Pixels + start, start, Width, OffsetCode);
  else
    std::memcpy(row, Pixels + start, Width);
  if (!Mask) return;
  for (int x = 0; x < Width; ++x) row[x] = ApplyMask(row[x], Mask->GetPixel(start + x));
}

void TPixelView::WriteRow(int y, const uint8_t* row) const {
  const std::size_t start = RowOffset(y);
  if (OffsetCode)
    ApplyCode<1>(Pixels + start, row, start, Width, OffsetCode);
  else
    std::memcpy(Pixels + start, row, Width);
}

TPixelView PixelViewOf(const TImgBuf& buffer) {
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
