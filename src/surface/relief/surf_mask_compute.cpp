#include "surface/relief/surf_mask_compute.h"

#include <cmath>
#include <cstdlib>

#include "surface/relief/relief.h"

namespace {

constexpr double kDegrees = 57.29577951308232;
constexpr int64_t kSmallRegion = 41;

bool Stopped(const std::atomic<int32_t>& stop) { return stop.load(std::memory_order_relaxed) != 0; }

bool IsOutside(const TSurfMaskInput& in, int64_t at) { return (in.Mask[size_t(at)] & RM_OUTSIDE) != 0; }

}  // namespace

TSurfMaskInput TakeSurfMaskInput(const TRelief& relief) {
  TSurfMaskInput in;
  if (!relief.IsOpen()) return in;
  in.Columns = relief.Columns;
  in.Rows = relief.Rows;
  in.ZUnit = relief.Hdr->StepZ / 16000.0;
  in.IsDiagPass = relief.IsDiagPass;
  in.IsRefined = relief.IsRefined;
  in.Heights.assign(relief.Heights, relief.Heights + relief.CellCount());
  in.Mask.resize(size_t(relief.CellCount()));
  for (int32_t r = 0; r < relief.Rows; ++r) {
    const uint8_t* m = relief.MaskRow(r);
    std::copy(m, m + relief.Columns, in.Mask.begin() + int64_t{r} * relief.Columns);
  }
  return in;
}

namespace {

// The rise over the run of ReliefSlopeAngle, whose arc tangent is its angle; false where it fails.
bool ReliefSlopeRatio(const TSurfMaskInput& in, int32_t c, int32_t r, int32_t f, double& ratio) {
  const bool diag = in.IsDiagPass != 0;
  const int32_t d = diag ? f / 2 : f;
  if (d == 0 || c < d || r < d || c + d >= in.Columns || r + d >= in.Rows) return false;
  // Left, top, right, bottom; or top-left, top-right, bottom-right, bottom-left.
  static constexpr int32_t kDc[2][4] = {{-1, 0, 1, 0}, {-1, 1, 1, -1}};
  static constexpr int32_t kDr[2][4] = {{0, -1, 0, 1}, {-1, -1, 1, 1}};
  int32_t v[4];
  for (int i = 0; i < 4; ++i) {
    const int64_t at = int64_t{r + kDr[diag][i] * d} * in.Columns + c + kDc[diag][i] * d;
    const uint8_t m = in.Mask[size_t(at)];
    if (m == RM_OUTSIDE) return false;
    v[i] = (m & RM_OUTSIDE) ? 0 : -std::abs(int32_t{in.Heights[size_t(at)]});
  }
  int32_t lo = 0, hi = 0;
  bool any = false;
  for (int32_t x : v) {
    if (x == 0) continue;
    if (!any || x < lo) lo = x;
    if (!any || x > hi) hi = x;
    any = true;
  }
  if (!any) return false;
  bool opposite = false;
  for (int i = 0; i < 4 && !opposite; ++i)
    opposite = v[i] == lo && v[(i + 2) % 4] == hi && v[(i + 1) % 4] != hi && v[(i + 3) % 4] != hi;
  const double root2 = 1.4142135623730951;
  const double distance = diag ? (opposite ? f * root2 : f) : (opposite ? 2.0 * f : f * root2);
  ratio = (hi - lo) * in.ZUnit / distance;
  return true;
}

// Whether the slope at (c, r) over f reaches the angle: the tangents are compared, and only
// ratios within rounding of the limit take the arc tangent, so that the result is the angle's.
bool IsSteepCell(const TSurfMaskInput& in, int32_t c, int32_t r, int32_t f, double angle, double tanLimit) {
  double ratio = 0;
  if (!ReliefSlopeRatio(in, c, r, f, ratio)) return false;
  if (tanLimit == HUGE_VAL) return std::atan(ratio) * kDegrees >= angle;
  if (ratio > tanLimit * (1 + 1e-9)) return true;
  if (ratio < tanLimit * (1 - 1e-9)) return false;
  return std::atan(ratio) * kDegrees >= angle;
}

}  // namespace

bool ReliefSlopeAngle(const TSurfMaskInput& in, int32_t c, int32_t r, int32_t f, double& angle) {
  double ratio = 0;
  if (!ReliefSlopeRatio(in, c, r, f, ratio)) {
    angle = 90;
    return false;
  }
  angle = std::atan(ratio) * kDegrees;
  return true;
}

bool AbsorbSmallDetailRegions(const TSurfMaskInput& in, std::vector<uint8_t>& detail,
                              uint8_t value, const std::atomic<int32_t>& stop) {
  const int32_t w = in.Columns, h = in.Rows;
  std::vector<uint8_t> seen(detail.size(), 0);
  std::vector<int64_t> region;
  for (int64_t start = 0; start < int64_t(detail.size()); ++start) {
    if (start % w == 0 && Stopped(stop)) return false;
    if (seen[size_t(start)] || IsOutside(in, start) || detail[size_t(start)] != value) continue;
    region.assign(1, start);
    seen[size_t(start)] = 1;
    for (size_t k = 0; k < region.size(); ++k) {
      const int64_t at = region[k];
      const int32_t x = int32_t(at % w), y = int32_t(at / w);
      const int64_t next[4] = {x > 0 ? at - 1 : -1, x + 1 < w ? at + 1 : -1, y > 0 ? at - w : -1,
                               y + 1 < h ? at + w : -1};
      for (int64_t n : next) {
        if (n < 0 || seen[size_t(n)] || IsOutside(in, n) || detail[size_t(n)] != value) continue;
        seen[size_t(n)] = 1;
        region.push_back(n);
      }
    }
    if (int64_t(region.size()) < kSmallRegion)
      for (int64_t at : region) detail[size_t(at)] = value ? 0 : 1;
  }
  return true;
}

TSurfMaskResult ComputeSurfMask(const TSurfMaskInput& in, double angle, int32_t range,
                                const std::atomic<int32_t>& stop) {
  TSurfMaskResult res;
  const int32_t w = in.Columns, h = in.Rows;
  const int64_t cells = int64_t{w} * h;
  if (in.IsRefined) return res;
  for (int64_t at = 0; at < cells; ++at)
    if (in.Heights[size_t(at)] == 0 && !IsOutside(in, at)) return res;
  res.Computed = true;
  res.Detail.assign(size_t(cells), 0);
  if (std::abs(angle) <= 1e-4) return res;
  bool stopped = false;
  const double absAngle = std::abs(angle);
  const double tanLimit = absAngle >= 90 ? HUGE_VAL : std::tan(absAngle / kDegrees);
  // Steep cells of distance f mark the f x f squares starting at them: a cell is marked when a
  // steep cell lies within f - 1 above and to its left, counted by prefix sums.
  std::vector<int32_t> sums(size_t((w + 1) * int64_t{h + 1}), 0);
  const auto S = [&](int64_t x, int64_t y) -> int32_t& { return sums[size_t(y * (w + 1) + x)]; };
  // Only a cell with an unmarked cell in its square can change the mask: the others' slopes are
  // not needed, which keeps large ranges over steep reliefs fast.
  std::vector<int32_t> open(sums.size(), 0);
  const auto U = [&](int64_t x, int64_t y) -> int32_t& { return open[size_t(y * (w + 1) + x)]; };
  for (int32_t f = 1; f <= range && !stopped; ++f) {
    for (int32_t y = 0; y < h; ++y) {
      int32_t rowSum = 0;
      for (int32_t x = 0; x < w; ++x) {
        const int64_t at = int64_t{y} * w + x;
        rowSum += !res.Detail[size_t(at)] && !IsOutside(in, at) ? 1 : 0;
        U(x + 1, y + 1) = U(x + 1, y) + rowSum;
      }
    }
    if (U(w, h) == 0) break;
    for (int32_t r = 0; r < h && !stopped; ++r) {
      int32_t rowSum = 0;
      const int32_t r1 = std::min(h, r + f);
      for (int32_t c = 0; c < w; ++c) {
        const int32_t c1 = std::min(w, c + f);
        const bool needed = U(c1, r1) - U(c, r1) - U(c1, r) + U(c, r) > 0;
        rowSum += needed && IsSteepCell(in, c, r, f, absAngle, tanLimit) ? 1 : 0;
        S(c + 1, r + 1) = S(c + 1, r) + rowSum;
      }
      stopped = Stopped(stop);
    }
    for (int32_t y = 0; y < h && !stopped; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const int64_t at = int64_t{y} * w + x;
        if (res.Detail[size_t(at)] || IsOutside(in, at)) continue;
        const int32_t x0 = std::max(0, x - f + 1), y0 = std::max(0, y - f + 1);
        if (S(x + 1, y + 1) - S(x0, y + 1) - S(x + 1, y0) + S(x0, y0) > 0) res.Detail[size_t(at)] = 1;
      }
  }
  if (!stopped) {
    // Marked now are the steep squares: they are scanned, the rest interpolated.
    for (int64_t at = 0; at < cells; ++at)
      if (!IsOutside(in, at)) res.Detail[size_t(at)] ^= 1;
    stopped = !AbsorbSmallDetailRegions(in, res.Detail, 0, stop) ||
              !AbsorbSmallDetailRegions(in, res.Detail, 1, stop);
  }
  if (stopped) {
    res.Detail.assign(size_t(cells), 0);
    return res;
  }
  for (uint8_t d : res.Detail) res.Count += d;
  return res;
}
