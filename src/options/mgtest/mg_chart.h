#pragma once
// The running chart of the oscillation test: one slot per pixel column, the newest at the
// right edge, each with its magnitude and its y position on the chart; and the highest
// magnitude seen with its y position, which the operator tries to raise with the magnet's knob.

#include <vector>

inline constexpr int MG_CHART_EMPTY = -20000;
inline constexpr double MG_CHART_NO_MAX = -1000.0;
// The chart shows at least this magnitude at its top.
inline constexpr double MG_CHART_MIN_RANGE = 40.0;

class TMgChart {
 public:
  // Lays the chart out for a plot of width x height pixels, emptied.
  void Resize(int width, int height);
  // Empties the history and forgets the highest magnitude.
  void Clear();
  // Adds the newest point (wrapping at the width), scales every slot anew and raises the
  // highest magnitude when the point exceeds it.
  void Add(double magnitude);

  int Width() const { return static_cast<int>(Mag.size()); }
  int Height() const { return PlotHeight; }
  // Pixels per unit of magnitude.
  double Scale() const { return ScaleV; }
  double Max() const { return MaxMag; }
  // The highest magnitude's y (MG_CHART_EMPTY when none).
  int MaxY() const { return MaxYV; }
  // The slot `back` columns before the newest (0 the newest): false when empty.
  bool At(int back, double& magnitude, int& y) const;
  double Newest() const;

 private:
  int YOf(double magnitude) const;
  void Rescale();

  std::vector<double> Mag;
  std::vector<int> Y;
  int NewestIndex = -1;
  int PlotHeight = 0;
  double ScaleV = 1.0;
  double MaxMag = MG_CHART_NO_MAX;
  int MaxYV = MG_CHART_EMPTY;
};
