#pragma once
// The blank 8-bit BMP file that relief opening, picture operations (the all-black picture of a
// crop, the gradient picture) and layer merging start from.

#include <cstdint>
#include <string>

// A BMP file's rows start after its 14-byte file header, 40-byte info header and 256 colours.
constexpr uint32_t BLANK_BMP8_DATA_OFFSET = 1078;

// Writes a blank picture: the file header ('BM', size rowbytes × height + 1078, data offset
// 1078), the info header for width × height pixels of pixelSizeMm (resolution int(1000 / size)
// pixels per metre) with plain greys or the relief palette, unless headerOnly the rows (width
// bytes of fill, zero padding to 4), then zero bytes to a length that is a multiple of 4.
// 1 when the file is not empty after writing, 0 when it cannot be created or written.
int WriteBlankBmp8(const std::string& path, int width, int height, uint8_t fill, bool headerOnly,
                   bool relief, double pixelSizeMm);
