#pragma once
// The 1064-byte header (40-byte info header and 256 colours) that the screen buffers and blank
// pictures carry, and the blank 8-bit BMP file that relief opening, picture operations and
// layer merging start from.

#include <cstddef>
#include <cstdint>
#include <string>

#include "views/render/screen_palette.h"

constexpr size_t BITMAP_INFO8_SIZE = 1064;
// A BMP file's rows start after its 14-byte file header and the 1064-byte info.
constexpr uint32_t BLANK_BMP8_DATA_OFFSET = 1078;

// Info header for width × height pixels of pixelSizeMm (resolution int(1000 / size) pixels
// per metre), then the colours: the relief palette when relief is set, else entry i =
// (v, v, v, 0) with v = ramp[i] when a ramp is given, else i.
void FillBitmapInfo8(uint8_t* header, int width, int height, double pixelSizeMm, bool relief,
                     const TGrayRamp* ramp);

// Writes a blank picture: the file header ('BM', size rowbytes × height + 1078, data offset
// 1078), the info with plain greys or the relief palette, unless headerOnly the rows (width
// bytes of fill, zero padding to 4), then zero bytes to a length that is a multiple of 4.
// 1 when the file is not empty after writing, 0 when it cannot be created or written.
int WriteBlankBmp8(const std::string& path, int width, int height, uint8_t fill, bool headerOnly,
                   bool relief, double pixelSizeMm);
