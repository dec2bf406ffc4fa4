#pragma once
// An 8-bit grey picture as the halftone engines read and write it in place: rows of Stride
// bytes, the bottom line first, optionally offset-coded (each stored byte is the pixel plus the
// code table's entry for its offset, modulo 256) and optionally read through a mask picture of
// the same geometry. Reads give the pixel the user sees; writes store it coded, never masked.

#include <cstddef>
#include <cstdint>

#include "common/pictures/image_strips.h"
#include "raster/pictures/pixel_offset_table.h"

class TImgBuf;

// How a mask pixel limits the pixel under it.
enum : int {
  MASK_CAP = 0,   // the pixel is capped at the mask value
  MASK_CLEAR = 1  // the pixel becomes 0 where the mask is nonzero
};

struct TPixelView {
  uint8_t* Pixels = nullptr;  // first byte of the bottom stored row
  int Width = 0;
  int Height = 0;
  int Stride = 0;  // bytes per stored row, at least Width
  // PIXEL_OFFSET_TABLE_SIZE entries, or null when the bytes are stored as they are.
  const uint8_t* OffsetCode = nullptr;
  // The mask read with each pixel at the same offset, through its own rules, or null.
  const IPixelSource* Mask = nullptr;
  int MaskMode = MASK_CAP;

  std::size_t RowOffset(int y) const { return static_cast<std::size_t>(y) * Stride; }

  uint8_t Get(std::size_t offset) const {
    uint8_t v = Pixels[offset];
    if (OffsetCode) v = static_cast<uint8_t>(v - OffsetCode[offset % PIXEL_OFFSET_TABLE_SIZE]);
    if (Mask) v = ApplyMask(v, Mask->GetPixel(offset));
    return v;
  }
  void Set(std::size_t offset, uint8_t v) const {
    if (OffsetCode) v = static_cast<uint8_t>(v + OffsetCode[offset % PIXEL_OFFSET_TABLE_SIZE]);
    Pixels[offset] = v;
  }

  // Stored row y into row (Width bytes), as Get reads each pixel.
  void ReadRow(int y, uint8_t* row) const { ReadSpan(y, 0, Width, row); }
  // Columns x0 .. x0 + n - 1 of stored row y (all inside the picture) into out, as Get reads
  // each pixel: what a writer of part of a picture needs without touching the rest of the row.
  void ReadSpan(int y, int x0, int n, uint8_t* out) const;
  // Row (Width bytes) into stored row y, as Set stores each pixel.
  void WriteRow(int y, const uint8_t* row) const;

 private:
  uint8_t ApplyMask(uint8_t v, uint8_t m) const {
    if (MaskMode == MASK_CLEAR) return m ? 0 : v;
    return v < m ? v : m;
  }
};

// The picture of a buffer as it reads and writes: its offset code when it is offset-coded and
// its mask while the owner's switch applies it.
TPixelView PixelViewOf(const TImgBuf& buffer);
