/*
 * Formats raster steps as text and finds an entry by formatting each one and comparing, so only
 * text spelled exactly as FormatStepText spells it is found.
 */
#include "common/units/raster_step_text.h"

#include <cstdio>

#include "common/frame/main_frame.h"
#include "common/units/units.h"

std::string FormatStepText(int steps, int multiplier) {
  char buf[64];
  // 800 steps with multiplier 2 give "0.100A".
  std::snprintf(buf, sizeof buf, "%5.3f%c", static_cast<double>(steps) * multiplier / FINE_PER_MM,
                static_cast<char>(63 + multiplier));
  return buf;
}

int FindStepIndex(std::string_view text) {
  if (!gMainFrame) return -1;
  const std::vector<TRasterStep> steps = gMainFrame->GetRasterSteps();
  // Entries can share a text after rounding; the first one wins.
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (FormatStepText(steps[i].Steps, steps[i].Multiplier) == text) return static_cast<int>(i);
  return -1;
}
