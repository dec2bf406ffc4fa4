#pragma once
// Reading one line of a picture for a dot row.

#include <cstdint>

class TImgBuf;

// Writes count pixels of the picture's row (counted from the top) starting at column x to out.
// Rows and columns outside the picture read its border; an empty picture reads 0.
void ReadRowPixels(const TImgBuf& picture, int32_t x, int32_t count, int32_t row, uint8_t* out);
