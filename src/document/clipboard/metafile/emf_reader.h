#pragma once
// What the walk over a metafile's records keeps: the drawing records made so far, the figure
// being filled, the colour, the path bracket, the map mode with its scales and the current
// position. Coordinates stay in the metafile's logical units until the paste scales them.

#include <cstdint>
#include <optional>
#include <vector>

#include "document/drawing/dxf_records.h"

class TEmfReader {
 public:
  std::vector<TDxf> Entities;
  std::optional<std::vector<TDxfVx>> Figure;  // the open figure
  uint32_t Colour = 0;                        // of the last pen or brush created (COLORREF)
  uint32_t LastColour = 0;
  int32_t ColourIndex = 0;  // of LastColour in the layer table's colour map
  int32_t InPath = 0;
  int32_t ArcDirection = 1;  // 1 counter-clockwise; kept, not used
  int32_t RecordCount = 0;
  int32_t MapMode = 3;
  double ScaleX = 10.0, ScaleY = 10.0;  // micrometres per logical unit
  int32_t WindowExt[2] = {1, 1}, ViewportExt[2] = {1, 1};  // kept, not used
  int32_t CurX = 0, CurY = 0;
  // The screen's resolution, which map mode 1 (one unit a pixel) takes its scale from.
  int ScreenDpiX = 96, ScreenDpiY = 96;

  // The state of a walk that begins; the screen resolution stays.
  void Reset();
  // Stores the map mode and sets the scales of the modes 1 to 6; other modes keep them.
  void SetMapMode(int32_t mode);
  // Appends a vertex to the open figure, opening one when there is none.
  void Append(int32_t x, int32_t y, int32_t kind);
  // Turns the open figure into a polyline in the current colour when it holds two vertices or
  // more, else drops it; no figure is open afterwards.
  void EndPolyline();
  // A single line from the current position, without colour.
  void AddLine(int32_t x, int32_t y);
};
