/*
 * Keeps a ring of magnitudes, one per pixel column, with a y for each. Add overwrites the slot
 * after NewestIndex and then recomputes the scale and all positions, so the stored y values stay
 * in step with the magnitudes; At walks backwards from the newest.
 */
#include "options/mgtest/mg_chart.h"

#include <algorithm>
#include <cmath>

void TMgChart::Resize(int width, int height) {
  Mag.assign(static_cast<size_t>(std::max(width, 0)), MG_CHART_EMPTY);
  Y.assign(Mag.size(), MG_CHART_EMPTY);
  PlotHeight = std::max(height, 0);
  Clear();
}

void TMgChart::Clear() {
  std::fill(Mag.begin(), Mag.end(), MG_CHART_EMPTY);
  std::fill(Y.begin(), Y.end(), MG_CHART_EMPTY);
  NewestIndex = -1;
  MaxMag = MG_CHART_NO_MAX;
  MaxYV = MG_CHART_EMPTY;
  Rescale();
}

int TMgChart::YOf(double magnitude) const {
  return PlotHeight - static_cast<int>(std::lround(magnitude * ScaleV));
}

// With a height of 200 and a largest stored magnitude of 50 the scale is 4, so 50 lands at y 0 and
// 10 at y 160.
void TMgChart::Rescale() {
  double top = MG_CHART_MIN_RANGE;
  for (double m : Mag)
    if (m != MG_CHART_EMPTY) top = std::max(top, m);
  ScaleV = PlotHeight / top;
  for (size_t i = 0; i < Mag.size(); ++i) Y[i] = Mag[i] == MG_CHART_EMPTY ? MG_CHART_EMPTY : YOf(Mag[i]);
  MaxYV = MaxMag == MG_CHART_NO_MAX ? MG_CHART_EMPTY : YOf(MaxMag);
}

void TMgChart::Add(double magnitude) {
  if (Mag.empty()) return;
  NewestIndex = (NewestIndex + 1) % Width();
  Mag[static_cast<size_t>(NewestIndex)] = magnitude;
  if (magnitude > MaxMag) MaxMag = magnitude;
  Rescale();
}

bool TMgChart::At(int back, double& magnitude, int& y) const {
  if (NewestIndex < 0 || back < 0 || back >= Width()) return false;
  // Adding the width keeps the remainder from going negative: width 100, newest 2 and back 5 give
  // slot 97.
  const size_t i = static_cast<size_t>((NewestIndex - back + Width()) % Width());
  if (Mag[i] == MG_CHART_EMPTY) return false;
  magnitude = Mag[i];
  y = Y[i];
  return true;
}

double TMgChart::Newest() const {
  return NewestIndex < 0 ? 0.0 : Mag[static_cast<size_t>(NewestIndex)];
}
