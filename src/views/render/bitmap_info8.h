#pragma once
// The 1064-byte header (40-byte info header and 256 colours) that the screen buffers carry.

#include <cstddef>
#include <cstdint>

#include "views/render/screen_palette.h"

constexpr size_t BITMAP_INFO8_SIZE = 1064;

// Info header for width × height pixels of pixelSizeMm (resolution int(1000 / size) pixels
// per metre), then the colours: the relief palette when relief is set, else entry i =
// (v, v, v, 0) with v = ramp[i] when a ramp is given, else i.
void FillBitmapInfo8(uint8_t* header, int width, int height, double pixelSizeMm, bool relief,
                     const TGrayRamp* ramp);
