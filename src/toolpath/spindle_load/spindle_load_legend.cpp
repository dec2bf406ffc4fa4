/*
 * Works out the legend's label texts, its pixel layout and the colour step under each bar column,
 * keeping no state between calls.
 */
#include "toolpath/spindle_load/spindle_load_legend.h"

#include <algorithm>

#include "common/frame/dpi_scale.h"
#include "common/texts/append_format.h"
#include "toolpath/spindle_load/spindle_load_colors.h"

std::array<std::string, SPNDA_LEGEND_LABELS> SpindleLoadLegendLabels(int ref) {
  const double top = ref / 100.0;
  std::array<std::string, SPNDA_LEGEND_LABELS> labels;
  for (int i = 0; i < SPNDA_LEGEND_LABELS; ++i) {
    // For ref 300 the labels are 1.0, 1.5, 2.0, 2.5 and 3.0; the last takes top directly, free of
    // rounding.
    const double v = i == SPNDA_LEGEND_LABELS - 1 ? top : 1 + i * (top - 1) / 4;
    labels[static_cast<size_t>(i)] = FormatF("%.1lf", v);
  }
  return labels;
}

TSpndALegendGeom SpindleLoadLegendGeom(int dpiX, int dpiY) {
  TSpndALegendGeom g;
  g.W = PointsToPixels(dpiX, SPNDA_LEGEND_WIDTH_PT);
  g.H = PointsToPixels(dpiY, SPNDA_LEGEND_HEIGHT_PT);
  g.F = PointsToPixels(dpiY, SPNDA_LEGEND_FONT_PT);
  g.B = g.H - PointsToPixels(dpiY, 1) - g.F;
  g.TickLen = SPNDA_LEGEND_TICK_PT * dpiY / 72.0;
  g.LabelTop = g.B + dpiY / 72.0;
  for (int i = 0; i < SPNDA_LEGEND_LABELS; ++i)
    g.TickX[static_cast<size_t>(i)] = i * g.W / (SPNDA_LEGEND_LABELS - 1);
  return g;
}

// At width 100, column 57 gives step 5. Column 100 would give 10 and is held at 9.
int SpindleLoadLegendStep(int x, int width) {
  return width > 0 ? std::min(x * SPINDLE_LOAD_STEPS / width, SPINDLE_LOAD_STEPS - 1) : 0;
}
