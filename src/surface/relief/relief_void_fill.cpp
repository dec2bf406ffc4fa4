#include "surface/relief/relief_void_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/options/options_record.h"

namespace {

// exp(-(d / D)^2 / kSpread) is a Gaussian of sigma 0.3708... relative to the farthest hit.
constexpr double kSpread = 0.2750088616143428;

struct TStep {
  int32_t Dc = 0, Dr = 0;
};

// The cells one direction visits, step by step, as offsets from the void.
std::vector<TStep> DirectionSteps(double a, int32_t length) {
  const double pi = std::numbers::pi;
  std::vector<TStep> steps(static_cast<size_t>(length) + 1);
  const bool byRows = (a >= pi / 4 && a <= 3 * pi / 4) || (a >= 5 * pi / 4 && a <= 7 * pi / 4);
  const double t = std::tan(a);
  for (int32_t s = 1; s <= length; ++s) {
    TStep& st = steps[static_cast<size_t>(s)];
    if (byRows) {
      st.Dr = a <= pi ? s : -s;
      st.Dc = static_cast<int32_t>(std::lround(st.Dr / t));
    } else {
      st.Dc = (a > pi / 2 && a < 3 * pi / 2) ? -s : s;
      st.Dr = static_cast<int32_t>(std::lround(st.Dc * t));
    }
  }
  return steps;
}

class TRadialFill {
 public:
  TRadialFill(TRelief& rel, int32_t lastRow, int32_t sectors)
      : Rel(rel), RowEnd(lastRow + 1), Hits(static_cast<size_t>(sectors)),
        Order(static_cast<size_t>(sectors)), Exits(static_cast<size_t>(sectors)) {
    const int32_t length = std::max(rel.Columns, RowEnd);
    for (int32_t j = 0; j < sectors; ++j)
      Rays.push_back(DirectionSteps(j * 2 * std::numbers::pi / sectors, length));
  }

  // The interpolated height of a void, 0 when a ray leaves the grid before it meets a height.
  int32_t ValueAt(int32_t c, int32_t r) {
    // Every ray must meet a height, so the rays that leave the grid soonest go first.
    for (size_t j = 0; j < Rays.size(); ++j) {
      Exits[j] = ExitStep(Rays[j], c, r);
      Order[j] = j;
    }
    std::sort(Order.begin(), Order.end(), [&](size_t x, size_t y) { return Exits[x] < Exits[y]; });
    double farthest = 0;
    for (size_t j : Order) {
      if (!Walk(Rays[j], Exits[j], c, r, Hits[j])) return 0;
      farthest = std::max(farthest, Hits[j].Distance);
    }
    double sum = 0, weights = 0;
    for (const THit& h : Hits) {
      const double q = h.Distance / farthest;
      const double w = std::exp(-q * q / kSpread);
      sum += w * h.Value;
      weights += w;
    }
    return static_cast<int32_t>(std::lround(sum / weights));
  }

 private:
  struct THit {
    double Distance = 0;
    int32_t Value = 0;
  };

  bool InGrid(const TStep& s, int32_t c, int32_t r) const {
    const int32_t cc = c + s.Dc, rr = r + s.Dr;
    return cc >= 0 && rr >= 0 && cc < Rel.Columns && rr < RowEnd;
  }
  // The first step off the grid: the offsets grow monotonically, so it is found by halving.
  size_t ExitStep(const std::vector<TStep>& ray, int32_t c, int32_t r) const {
    size_t lo = 1, hi = ray.size();
    while (lo < hi) {
      const size_t mid = (lo + hi) / 2;
      if (InGrid(ray[mid], c, r))
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  }
  bool Walk(const std::vector<TStep>& ray, size_t exit, int32_t c, int32_t r, THit& hit) const {
    for (size_t s = 1; s < exit; ++s) {
      const TStep& st = ray[s];
      const int16_t v = Rel.Height(c + st.Dc, r + st.Dr);
      if (v < 0) {
        hit.Value = v;
        hit.Distance = std::sqrt(double(st.Dc) * st.Dc + double(st.Dr) * st.Dr);
        return true;
      }
    }
    return false;
  }

  TRelief& Rel;
  int32_t RowEnd;
  std::vector<std::vector<TStep>> Rays;
  std::vector<THit> Hits;
  std::vector<size_t> Order;
  std::vector<size_t> Exits;
};

}  // namespace

int32_t FillVoidsRadial(TRelief& rel, int32_t lastRow) {
  if (!rel.IsOpen() || lastRow < 0 || rel.Columns <= 0) return 0;
  const int32_t sectors = std::max(XOptions.ScanOpt.InterpSectors, 1);
  TRadialFill fill(rel, std::min(lastRow, rel.Rows - 1), sectors);
  int32_t filled = 0;
  for (int32_t r = 0; r <= std::min(lastRow, rel.Rows - 1); ++r)
    for (int32_t c = 0; c < rel.Columns; ++c) {
      if (rel.Height(c, r) != 0) continue;
      const int32_t v = fill.ValueAt(c, r);
      if (v == 0) continue;
      rel.Height(c, r) = static_cast<int16_t>(std::abs(v));
      ++filled;
    }
  return filled;
}
