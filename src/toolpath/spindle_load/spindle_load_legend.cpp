#include "toolpath/spindle_load/spindle_load_legend.h"

#include "common/texts/append_format.h"

std::array<std::string, SPNDA_LEGEND_LABELS> SpindleLoadLegendLabels(int ref) {
  const double top = ref / 100.0;
  std::array<std::string, SPNDA_LEGEND_LABELS> labels;
  for (int i = 0; i < SPNDA_LEGEND_LABELS; ++i) {
    const double v = i == SPNDA_LEGEND_LABELS - 1 ? top : 1 + i * (top - 1) / 4;
    labels[static_cast<size_t>(i)] = FormatF("%.1lf", v);
  }
  return labels;
}
