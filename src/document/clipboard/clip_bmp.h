#pragma once
// The clipboard picture: a whole 8-bit grey BMP file in memory (the 14-byte file header, the
// 40-byte info header whose resolution carries the pixel size, a grey palette, rows bottom-up,
// each padded to a multiple of 4 bytes), built by Copy and read back by Paste.

#include <cstdint>
#include <string>
#include <vector>

#include "common/math/rect.h"
#include "common/pictures/bmp_info.h"

struct TClipBmp {
  std::vector<uint8_t> Bytes;
  int32_t Width = 0, Height = 0, Stride = 0;
  // The stored row (0 the bottom one).
  uint8_t* Row(int storedRow) {
    return Bytes.data() + RowsOffset() + static_cast<size_t>(storedRow) * Stride;
  }
  const uint8_t* Row(int storedRow) const {
    return Bytes.data() + RowsOffset() + static_cast<size_t>(storedRow) * Stride;
  }
  static size_t RowsOffset();
};

// Makes room for size bytes of picture in the buffer, asking the system for large pages where
// it gives them: a picture of a hundred megabytes is then filled without a page fault per 4 KiB.
void ReserveClipBytes(std::vector<uint8_t>& bytes, size_t size);

// An all-black picture of width × height whose pixels are step (1/16000 mm) wide: the
// resolution is 1000 / pixel size in mm pixels per metre. False for a size outside 1..30000.
bool MakeClipBmp(TClipBmp& bmp, int width, int height, int32_t step);

// Sets the resolution, pixels per metre across and down.
void SetClipBmpResolution(TClipBmp& bmp, int32_t x, int32_t y);

// The smallest rectangle (rows from the top) holding every pixel that is not black; empty when
// all are black.
TRect FindClipBmpContent(const TClipBmp& bmp);

// Whether BMP bytes from the clipboard can become a layer picture (8 bits, one plane,
// uncompressed, at most 30000 wide, bottom-up or the user accepts the other order, grey
// palette). False with the message id (0: the user declined, nothing to show).
bool CheckClipBmp(const std::vector<uint8_t>& file, TBmpInfo& info, int& errorId);

// Writes the part (rows from the top; the whole picture when empty) of checked BMP bytes as
// the program's 8-bit BMP file, bottom-up, keeping the resolution. False when it cannot.
bool WriteClipBmpFile(const std::vector<uint8_t>& file, const TBmpInfo& info, const TRect& part,
                      const std::string& path);

// The pixel size, 1/16000 mm, that a vertical resolution of d pixels per metre stands for:
// 16000000 / d; 0 for d below 1.
int32_t ClipPixelStep(int32_t d);
