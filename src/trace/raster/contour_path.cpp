// The walked contour turned and cut for the contour move.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "raster/material/layer_pixels.h"
#include "trace/raster/bmp_trace.h"

namespace {

// Segments this long or longer (motor steps) are cut.
constexpr double kContourSplitSteps = 32767;

// The smallest multiple of q that is at least v, for either sign of v.
int64_t ContourCeilMultiple(int64_t v, int64_t q) {
  const int64_t r = v % q;
  return r > 0 ? v - r + q : v - r;
}

// The largest multiple of q not above v.
int64_t ContourFloorMultiple(int64_t v, int64_t q) {
  const int64_t r = v % q;
  return r < 0 ? v - r - q : v - r;
}

// Y motor steps of dy rows of a picture map: rows of the current layer's picture.
int64_t ContourRowsToSteps(const TBmpTrace& trace, int64_t dy) {
  if (gLayers) {
    if (const TLayer* layer = gLayers->GetLyrAt(-1); layer && layer->Material.CpStep > 0)
      return LayerPixelsToSteps(static_cast<int>(dy), layer->Material);
  }
  return trace.EffStepY > 0 ? dy * trace.CellSize / trace.EffStepY : 0;
}

}  // namespace

void TBmpTrace::RotateToNearest(int32_t x, int32_t y, int32_t step) {
  if (step == 0 || Contour.empty()) return;
  const double tx = RoundToInt(static_cast<double>(x) / step);
  const double ty = RoundToInt(static_cast<double>(y) / step);
  double best = 1e12 * 1e12;  // squared distances
  size_t k = 0;
  for (size_t i = 0; i < Contour.size(); ++i) {
    const double dx = Contour[i].x - tx, dy = Contour[i].y - ty;
    const double d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      k = i;
    }
  }
  if (k == 0) return;
  // The last point repeats the first: it goes, and the new first point closes the contour.
  Contour.pop_back();
  std::rotate(Contour.begin(), Contour.begin() + static_cast<std::ptrdiff_t>(k), Contour.end());
  Contour.push_back(Contour.front());
}

void TBmpTrace::SplitLongSegments() {
  if (Contour.size() < 2) return;
  const int32_t quantum = GridPitch > 0 ? GridPitch : EffStepX;
  std::vector<Txy> out;
  out.reserve(Contour.size());
  out.push_back(Contour[0]);
  for (size_t i = 1; i < Contour.size(); ++i) {
    const Txy a = Contour[i - 1], b = Contour[i];
    const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
    double sx, sy;
    if (TraceMode != 0) {
      sx = static_cast<double>(dx * CellsPerStepX);
      sy = static_cast<double>(dy * CellsPerStepY);
    } else {
      sx = quantum > 0
               ? static_cast<double>((ContourCeilMultiple((dx + 1) * CellSize, quantum) / quantum)
                                     << GridShiftX)
               : 0;
      sy = static_cast<double>(ContourRowsToSteps(*this, dy));
    }
    const double len = std::sqrt(sx * sx + sy * sy);
    if (len >= kContourSplitSteps) {
      const int n = 1 + static_cast<int>(len / kContourSplitSteps);
      for (int j = 1; j < n; ++j)
        out.push_back({a.x + RoundToInt(static_cast<double>(j) * dx / n),
                       a.y + RoundToInt(static_cast<double>(j) * dy / n)});
    }
    out.push_back(b);
  }
  Contour.swap(out);
}

int32_t TBmpTrace::CellToStepsX(int32_t x) const {
  const int32_t quantum = GridPitch > 0 ? GridPitch : EffStepX;
  if (quantum <= 0) return 0;
  return static_cast<int32_t>((ContourFloorMultiple(int64_t{x} * CellSize, quantum) / quantum)
                              << GridShiftX);
}
