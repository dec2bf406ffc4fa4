#pragma once
// Working pictures for the picture tests, whose pixels follow a pattern the test can recompute.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_file.h"

// The value the test pictures hold at a column of a stored row.
inline uint8_t PatternPixel(int storedRow, int column) {
  return static_cast<uint8_t>(storedRow * 37 + column * 11 + 5);
}

// Writes an 8-bit grey working picture whose value at (column, stored row) the function gives.
inline bool WritePicture(const std::string& path, int width, int height,
                         const std::function<uint8_t(int column, int storedRow)>& value) {
  auto file = TImgFile::Create(path);
  if (!file || !WriteBmpHeader8(*file, width, height, nullptr)) return false;
  std::vector<uint8_t> row(static_cast<size_t>(Bmp8Stride(width)), 0);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) row[static_cast<size_t>(c)] = value(c, r);
    if (!file->Write(row.data(), row.size())) return false;
  }
  return true;
}

// A working picture of width × height with PatternPixel values and zero row padding.
inline bool WritePatternPicture(const std::string& path, int width, int height) {
  return WritePicture(path, width, height, [](int c, int r) { return PatternPixel(r, c); });
}
