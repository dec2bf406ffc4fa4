#pragma once
// The material legend of the full-screen view: sixteen text fields over the bottom-left corner
// of the 2D view that show the current layer's frequency and curve points, the zoom, the step,
// the clearance, the pass mark, the percentage done, the exit hint and three grey labels. The
// operator picks the active field with Left and Right and steps its value with Up and Down.
//
// The fields and the legend's keyboard state live here, without a window; the view measures and
// draws them, and repaints a field when asked through ILegendView.

#include <array>
#include <cstdint>
#include <string>

// The field numbers, which are also the fields' types.
enum : int {
  LEG_F = 0,        // frequency, Hz
  LEG_A1 = 1,       // curve AC_A at level 0
  LEG_A2 = 2,       // AC_A at level 1 (E2 on laser machines)
  LEG_AMAX = 3,     // AC_A at level 255 (Emax)
  LEG_P2 = 4,       // AC_P at level 1
  LEG_PMAX = 5,     // AC_P at level 255
  LEG_COARSE = 6,   // "+" while coarse steps are on
  LEG_ZOOM = 7,     // zoom percent
  LEG_STEP = 8,     // raster step, mm
  LEG_CLEAR = 9,    // needle clearance, mm
  LEG_PASSES = 10,  // pass mark
  LEG_DONE = 11,    // percentage done while engraving
  LEG_EXIT = 12,    // exit hint
  LEG_BLACK = 13,   // grey-scale labels
  LEG_GRAY = 14,
  LEG_WHITE = 15,
  LEGEND_FIELDS = 16
};

// The two fonts of the legend.
constexpr int LEG_FONT_LARGE = 0;
constexpr int LEG_FONT_SMALL = 1;

struct TLegendField {
  int32_t Type = 0;
  float X = 0;   // left edge, pixels from the left of the drawing area
  float Y = 20;  // pixels from the bottom of the drawing area up to the top of the text
  int32_t Visible = 0;
  int32_t Selectable = 0;
  int32_t Numeric = 0;  // the text is the label followed by the value in the format
  int32_t Font = LEG_FONT_SMALL;
  std::string Format;  // printf format of the value (one double)
  std::string Label = "X";
  std::string Text = "X";  // the text now shown (UTF-8)
  double Value = 0;
  double Step = 1;
  double CtrlStep = 5;
  double Minimum = 0;
  double Maximum = 10;
};

struct TLegend {
  TLegend() {
    for (int i = 0; i < LEGEND_FIELDS; ++i) Fields[static_cast<size_t>(i)].Type = i;
  }
  std::array<TLegendField, LEGEND_FIELDS> Fields{};
  int Active = LEG_AMAX;
  bool Coarse = true;
  // Pixel heights of the large and small font and the shadow offset, from the screen's DPI.
  int LargeFontPx = 20;
  int SmallFontPx = 15;
  float Shadow = 0.8f;
};

extern TLegend gLegend;

// Back to the legend of a new view: fields as made, active field 3, coarse steps on.
void ResetLegend();

// The view that shows the legend repaints one field's rectangle when asked.
class ILegendView {
 public:
  virtual ~ILegendView() = default;
  virtual void InvalidateLegendField(int field) = 0;
};

// The view installs itself while it exists; null takes it away.
void SetLegendView(ILegendView* view);
ILegendView* LegendView();

// The legend is on screen: the full-screen mode is on.
bool IsLegendShown();

// Has the view repaint the field's rectangle; nothing for an invisible field.
void DrawLegendField(int field);

// The view draws a visible field, but the "+" only while coarse steps are on and the
// percentage done only while an engraving command runs.
bool IsLegendFieldDrawn(int field);
