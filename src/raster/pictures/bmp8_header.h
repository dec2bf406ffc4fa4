#pragma once
// The 8-bit grey BMP working-file format: a 14-byte file header ("BM", the file size field
// stride × height + 1080, reserved bytes, pixel data offset 1078), a 40-byte info header
// (width, positive height, 1 plane, 8 bits, no compression, image size width × height, the
// resolution in pixels per metre, 0 colours used and important), a palette of 256 grey
// entries (i, i, i, 0), and the rows, bottom row first, each padded to a multiple of 4 bytes.

#include <cstddef>
#include <cstdint>

class TImgBuf;
class TImgFile;

constexpr uint32_t BMP_FILE_HEADER_SIZE = 14;
constexpr uint32_t BMP_INFO_HEADER_SIZE = 40;
constexpr uint32_t BMP_PALETTE_SIZE = 1024;
constexpr uint32_t BMP8_HEADER_SIZE =
    BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE + BMP_PALETTE_SIZE;
// Where a clipboard block in the DIB layout has its rows: after the info header and palette.
constexpr uint32_t DIB8_PIXEL_OFFSET = BMP_INFO_HEADER_SIZE + BMP_PALETTE_SIZE;
// The widest and tallest picture the program takes.
constexpr int BMP_MAX_SIDE = 30000;

// Bytes per stored row: the width rounded up to a multiple of 4.
constexpr int32_t Bmp8Stride(int32_t width) { return (width + 3) & ~3; }

// Fills a 40-byte info header and a 1024-byte grey palette for a picture of width × height
// whose pixels are pixelSizeMm wide: the resolution is the integer part of 1000 / pixelSizeMm
// pixels per metre (0 for a size that is not above 0).
void FillBitmapInfo8(uint8_t* info, uint8_t* palette, int width, int height, double pixelSizeMm);

// Empties the open file and writes the 1078-byte header of a new picture of width × height
// (1..30000 each); the caller then appends the rows. The reserved bytes of the file header,
// the resolution and the palette come from the template: a mapped picture's own, a clipboard
// block's (reserved bytes 0); a template without a header (plain memory, none) gives reserved
// 0, resolution 0 and the grey palette, as does a template without a full palette for the
// palette. The info header always has 40 bytes and the rows always start at 1078.
bool WriteBmpHeader8(TImgFile& file, int width, int height, const TImgBuf* tmpl);
