#pragma once
// The header and palette of a BMP file, read field by field from its bytes. The reader trusts
// nothing: every offset and size is checked against the length of the file before it is used,
// so a truncated or lying header is refused and nothing past the end is ever read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Refusal of a file that is not a readable BMP: "File is not Windows Bitmap".
constexpr int BMP_NOT_A_BITMAP_MSG = 442;

struct TBmpPaletteEntry {
  uint8_t Blue = 0, Green = 0, Red = 0, Reserved = 0;
};

struct TBmpInfo {
  uint32_t PixelOffset = 0;  // where the pixel rows start in the file
  uint32_t InfoSize = 0;     // size of the info header, at least 40
  int32_t Width = 0;         // above 0
  int32_t Height = 0;        // not 0; negative when the rows are stored top-down
  uint16_t Planes = 0;
  uint16_t BitCount = 0;
  uint32_t Compression = 0;  // 0 uncompressed
  int32_t XPelsPerMeter = 0, YPelsPerMeter = 0;
  // The colour table as stored: for up to 8 bits per pixel, its used entries (the stated
  // count, or all 2^bits when the count is 0); empty for deeper pictures.
  std::vector<TBmpPaletteEntry> Palette;

  // Bytes per stored row: the row's bits rounded up to a multiple of 4 bytes.
  uint64_t Stride() const;
};

// Reads the header of a BMP file held in memory (size bytes, the whole file). For an
// uncompressed picture the pixel rows must lie within the file too. False, with errorId set to
// BMP_NOT_A_BITMAP_MSG, for anything else.
bool ParseBmpFile(const uint8_t* data, uint64_t size, TBmpInfo& info, int& errorId);
// The same for a picture block without the 14-byte file header (a clipboard DIB: info header,
// palette, rows); PixelOffset is then where the rows start in the block, after the palette.
bool ParseBmpDib(const uint8_t* dib, uint64_t size, TBmpInfo& info, int& errorId);

// The same for a file on disk, which is mapped, not read whole; anything but a regular file
// (a folder, a named pipe, a device) is refused at once.
bool ReadBmpFileInfo(const std::string& path, TBmpInfo& info, int& errorId);
