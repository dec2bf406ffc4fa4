#pragma once
// The text of a workpiece contour file, DXF or EPS, in millimetres or inches. The contour is in
// micrometres and y-down; the file's drawing is y-up, so every point is mirrored top to bottom
// inside the box and the file shows the workpiece as the screen does. Lines end in CR LF.

#include <cstdint>
#include <span>
#include <string>

#include "common/math/geometry.h"

// What the writer places the contour in, micrometres. The box always holds the origin.
struct TContourBox {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t LineWidth = 500;
  int32_t Margin = 0;
  bool Inches = false;
};

// The box of the points and the origin, with the default line width and no margin.
TContourBox MakeContourBox(std::span<const Txy> contour, bool inches);

// The whole file text. More than 2 points make a closed polyline (DXF flag 1, EPS "closepath").
std::string StoneContourText(std::span<const Txy> contour, bool dxf, const TContourBox& box);
