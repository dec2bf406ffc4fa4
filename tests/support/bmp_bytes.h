#pragma once
// BMP files made byte by byte for the picture tests, with every header field under the
// test's control, so that valid, truncated and lying files can be made alike.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TBmpLayout {
  int32_t Width = 5;
  int32_t Height = 3;  // negative: rows stored top-down
  uint16_t Planes = 1;
  uint16_t BitCount = 8;
  uint32_t Compression = 0;
  uint32_t InfoSize = 40;
  uint32_t ColorsUsed = 0;
  int PaletteEntries = 256;  // entries written: grey level i at entry i
};

inline void PutLe(std::vector<uint8_t>& b, std::size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// File header, info header, palette and zeroed pixel rows (each padded to 4 bytes).
inline std::vector<uint8_t> MakeBmp(const TBmpLayout& s) {
  const uint64_t stride = (static_cast<uint64_t>(s.Width) * s.BitCount + 31) / 32 * 4;
  const uint64_t rows = s.Height < 0 ? -static_cast<int64_t>(s.Height) : s.Height;
  const uint32_t pixelOffset = 14 + s.InfoSize + 4 * s.PaletteEntries;
  std::vector<uint8_t> b(pixelOffset + stride * rows, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutLe(b, 2, static_cast<uint32_t>(b.size()), 4);
  PutLe(b, 10, pixelOffset, 4);
  PutLe(b, 14, s.InfoSize, 4);
  PutLe(b, 18, static_cast<uint32_t>(s.Width), 4);
  PutLe(b, 22, static_cast<uint32_t>(s.Height), 4);
  PutLe(b, 26, s.Planes, 2);
  PutLe(b, 28, s.BitCount, 2);
  PutLe(b, 30, s.Compression, 4);
  PutLe(b, 34, static_cast<uint32_t>(stride * rows), 4);
  PutLe(b, 38, 3780, 4);
  PutLe(b, 42, 3780, 4);
  PutLe(b, 46, s.ColorsUsed, 4);
  for (int i = 0; i < s.PaletteEntries; ++i) {
    const std::size_t e = 14 + s.InfoSize + 4 * i;
    b[e] = b[e + 1] = b[e + 2] = static_cast<uint8_t>(i);
  }
  return b;
}

// An 8-bit grey BMP of ASCII art ('#' black, any other character white, top row first) at the
// resolution in pixels per metre, both ways.
inline std::vector<uint8_t> ArtBmp(const std::vector<std::string>& art, int32_t pixelsPerMetre) {
  TBmpLayout layout;
  layout.Width = art.empty() ? 0 : static_cast<int32_t>(art[0].size());
  layout.Height = static_cast<int32_t>(art.size());
  std::vector<uint8_t> b = MakeBmp(layout);
  PutLe(b, 38, static_cast<uint32_t>(pixelsPerMetre), 4);
  PutLe(b, 42, static_cast<uint32_t>(pixelsPerMetre), 4);
  const std::size_t stride = (static_cast<std::size_t>(layout.Width) + 3) / 4 * 4;
  const std::size_t rows = 14 + 40 + 4 * 256;
  for (std::size_t y = 0; y < art.size(); ++y)
    for (std::size_t x = 0; x < art[y].size(); ++x)
      b[rows + (art.size() - 1 - y) * stride + x] = art[y][x] == '#' ? 0 : 255;
  return b;
}
