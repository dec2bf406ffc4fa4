#pragma once
// Whether picture bytes from outside (a file, a clipboard block) can be used as an 8-bit
// picture in place: the header must be readable and true to the bytes (bmp_info.h), with 8
// bits in one plane, no compression and 1..30000 pixels each way. The first failure gives its
// message: 442 unreadable or lying header, 806 not 8 bits in one plane, 807 compressed,
// 357 wider than 30000, BMP_HEIGHT_TOO_BIG_MSG taller than 30000.

#include <cstdint>

#include "common/pictures/bmp_info.h"

// "Image height is too big"
constexpr int BMP_HEIGHT_TOO_BIG_MSG = 24101;

// A whole BMP file held in memory (size bytes).
bool CheckBmp8File(const uint8_t* data, uint64_t size, TBmpInfo& info, int& errorId);
// A clipboard block in the DIB layout (size bytes): info header, palette, rows. The info's
// PixelOffset is where the rows start in the block.
bool CheckBmp8Dib(const uint8_t* block, uint64_t size, TBmpInfo& info, int& errorId);
