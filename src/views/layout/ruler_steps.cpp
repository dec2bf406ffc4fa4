/*
 * Picks the tick step by climbing the 1-2-5 series decade by decade and formats the matching
 * labels.
 */
#include "views/layout/ruler_steps.h"

#include <cstdio>

double RulerStep(double unitMm, double pxPerMm, double gapPx) {
  static constexpr double MANTISSA[3] = {1, 2, 5};
  double decade = 0.1;
  double step = decade * unitMm;
  for (;;) {
    for (double m : MANTISSA) {
      step = decade * m * unitMm;
      // The gap must be exceeded, not just met: with unitMm 1, pxPerMm 10 and gapPx 50, step 5
      // gives exactly 50 pixels, so 10 is returned.
      if (step * pxPerMm > gapPx || step >= 5000 * unitMm) return step;
    }
    decade *= 10;
  }
}

const char* RulerLabelFormat(double stepMm, double unitMm) { return stepMm < unitMm ? "%.1f" : "%.0f"; }

std::string RulerLabelText(double valueUnits, const char* format) {
  // Zero compares equal to its negative: the sign goes.
  if (valueUnits == 0) valueUnits = 0;
  char text[32];
  std::snprintf(text, sizeof text, format, valueUnits);
  return text;
}
