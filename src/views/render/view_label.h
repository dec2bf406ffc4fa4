#pragma once
// A small progress label of the 2D view: a value (shown only within 0 .. 100) as text with a
// progress bar at its right end, at 5 pixels from the left, its top counted from the client
// bottom when negative. Value changes repaint at most every 800 ms unless forced. The window
// measures the text and paints; this keeps the label's geometry, colours and value.

#include <cstdint>
#include <string>

#include "common/math/rect.h"

class TViewLabel {
 public:
  // The label at top y (negative: from the client bottom) of width x height pixels, the value
  // shown with the printf format (one double), in the ARGB colour.
  void Init(int y, int width, int height, std::string format, uint32_t colour, double value);
  // The bar's width from the small gap and the measured width of the text of 100.
  void SetBarWidth(int smallGap, int textWidthOf100);

  // Client rectangle for a client height; moved up by the legend's height while it shows.
  TRect GetRect(int clientHeight, int legendHeight) const;
  // Without force nothing changes when the value moved by at most 1e-4 or less than the
  // interval passed since the last paint. True when the label's rectangle is to be repainted.
  bool SetValue(double value, bool force, uint32_t nowMs);
  // Painted only while the value lies within 0 .. 100.
  bool IsShown() const { return Value >= 0 && Value <= 100; }
  // The value as its format prints it.
  std::string Text() const;
  std::string TextOf(double value) const;
  // The bar's rectangle within the label's, and the width of its filled part.
  TRect BarRect(const TRect& label) const;
  int FilledWidth() const;
  void Painted(uint32_t nowMs) { LastPaintMs = nowMs; }

  int X = 5;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  int BarWidth = 0;
  uint32_t TextColour = 0;
  uint32_t BarColour = 0;
  uint32_t OutlineColour = 0;
  std::string Format;
  double Value = -1;
  uint32_t LastPaintMs = 0;
  uint32_t IntervalMs = 800;
};

// The two labels the main frame keeps while their computations run: the trace's progress and
// the stone preview's, stacked above the client bottom.
constexpr uint32_t LABEL_TRACE_COLOUR = 0xA0FF0020;
constexpr uint32_t LABEL_PREVIEW_COLOUR = 0xA000FF80;
constexpr const char* LABEL_TRACE_FORMAT = "T %.1f%%";
constexpr const char* LABEL_PREVIEW_FORMAT = "S %.1f%%";
// Label sizes at the screen's resolution, and the top of the label of place 0 or 1.
int ViewLabelWidth(int dpiX);
int ViewLabelHeight(int dpiY);
int ViewLabelTop(int place, int height);
// The main frame's small gap: 2.5 points.
int ViewSmallGap(int dpiY);
