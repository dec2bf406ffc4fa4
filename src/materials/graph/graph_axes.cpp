/*
 * Turns the graph's geometry and gAmpScale into plain lists of ticks, grey patches, value rows and
 * tone bands, and draws nothing itself. ComputeGraphAxes walks the levels first, then picks the
 * label step, and only then builds the rows, because their flags depend on both steps.
 * ComputeToneBands works on its own from the two selection words.
 */
#include "materials/graph/graph_axes.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/units/units.h"
#include "materials/graph/tone_groups.h"

namespace {

constexpr std::array<int, 10> kAxesLabelSteps = {50,   100,  200,  400,  500,
                                                 1000, 2000, 4000, 5000, 10000};
// The grid of a graph too short for any label step, and the least grid step.
constexpr int kAxesLeastGrid = 50;

std::vector<int> AxesTickLevels() {
  std::vector<int> levels = {1};
  for (int v = 15; v <= 255; v += 16) levels.push_back(v);
  return levels;
}

std::string AxesValueText(int raw, bool laser) {
  char text[32];
  std::snprintf(text, sizeof text, laser ? "%.0f" : "%.1f",
                static_cast<double>(raw) / gAmpScale.Scale);
  return text;
}

}  // namespace

TGraphAxes ComputeGraphAxes(const TGraphGeometry& g, int textHeight, bool laser) {
  TGraphAxes a;
  int prevX = 0;
  for (const int v : AxesTickLevels()) {
    TLevelTick t;
    t.Level = v;
    t.X = g.X(v);
    // Besides level 1 this picks 31, 63, ... 255, so the texts read 2, 32, 64, ... 256.
    t.Labelled = v == 1 || v % 32 == 31;
    if (t.Labelled) t.Text = std::to_string(v + 1);
    // Level 1 has no tick before it and gets no patch; level 15 gets grey 15 * 255 / 256 = 14.
    if (v >= 2) a.Swatches.push_back({prevX, t.X, v * 255 / 256});
    prevX = t.X;
    a.Ticks.push_back(std::move(t));
  }

  const int base = 2 * gAmpScale.RawMin;
  // The steps ascend, so the first with room for two text heights is the smallest that fits.
  for (const int step : kAxesLabelSteps)
    if (g.Y(base) - g.Y(base + step) >= 2 * textHeight) {
      a.LabelStep = step;
      break;
    }
  // A label step of 500 gives grid lines every 250; a step of 50 would give 25 and is raised to
  // 50.
  a.GridStep = a.LabelStep ? std::max(a.LabelStep / 2, kAxesLeastGrid) : kAxesLeastGrid;

  const int top = g.Graph.top, bottom = g.Graph.bottom;
  // Y is clamped to the graph, so the loop also ends once a value reaches the top edge.
  for (int n = 0; g.Y(n) > top && n <= gAmpScale.RawMax; n += kAxesLeastGrid) {
    TValueRow r;
    r.Raw = n;
    r.Y = g.Y(n);
    // LabelStep is tested first because it may be 0, which the modulo can't take.
    r.Dark = a.LabelStep && n % a.LabelStep == 0;
    r.Grid = n % a.GridStep == 0;
    r.Labelled = r.Dark && r.Y - textHeight / 2 >= top && r.Y + (textHeight + 1) / 2 <= bottom;
    if (r.Labelled) r.Text = AxesValueText(n, laser);
    if (r.Grid || r.Labelled) a.Rows.push_back(std::move(r));
  }
  return a;
}

std::vector<TToneBand> ComputeToneBands(const TGraphGeometry& g, uint32_t selTones0,
                                        uint32_t selTones1) {
  std::vector<TToneBand> bands;
  // Group 0 starts at level 1, as level 0 is drawn apart; group 63 ends at X(256), the graph's
  // right edge.
  for (int group = 0; group < 64; ++group)
    if (IsToneGroupSet(4 * group, selTones0, selTones1))
      bands.push_back({g.X(std::max(4 * group, 1)), g.X(4 * group + 4)});
  return bands;
}
