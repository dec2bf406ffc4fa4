#pragma once
// Small cell maps written as text for the tests of the trace builder: one string per row, one
// character per cell. '.' 0, '1' 1, '2' 2, '3' 3, '5' 5, 'o' 128 (a dot just loaded), 'R' 247,
// 'W' 248, 'T' 250, 'B' 251, 'H' 252, '-' 254, '#' 255; any other value reads as '?'.

#include <cstdint>
#include <string>
#include <vector>

#include "trace/raster/bmp_trace.h"

using TMapText = std::vector<std::string>;

namespace cell_map_text {

struct TCellChar {
  char Char;
  uint8_t Value;
};
inline constexpr TCellChar kCells[] = {{'.', 0},   {'1', 1},   {'2', 2},   {'3', 3},
                                       {'5', 5},   {'o', 128}, {'R', 247}, {'W', 248}, {'T', 250}, {'B', 251},
                                       {'H', 252}, {'-', 254}, {'#', 255}};

}  // namespace cell_map_text

inline uint8_t CellOfChar(char c) {
  for (const auto& k : cell_map_text::kCells)
    if (k.Char == c) return k.Value;
  return 77;
}

inline char CharOfCell(uint8_t v) {
  for (const auto& k : cell_map_text::kCells)
    if (k.Value == v) return k.Char;
  return '?';
}

// Makes the builder's map (a mapped work file) from the text; false when it could not be made.
inline bool MakeMap(TBmpTrace& t, const TMapText& text) {
  const int rows = static_cast<int>(text.size());
  const int width = rows ? static_cast<int>(text[0].size()) : 0;
  if (!t.CreateEmpty(width - 1, rows - 1, 1, 0)) return false;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x) t.MapRow(y)[x] = CellOfChar(text[y][x]);
  return true;
}

inline TMapText MapText(const TBmpTrace& t) {
  TMapText text;
  for (int y = 0; y < t.Rows; ++y) {
    std::string row;
    for (int x = 0; x < t.Width; ++x) row += CharOfCell(t.MapRow(y)[x]);
    text.push_back(row);
  }
  return text;
}
