// The outlines of every region of a map, with or without the background enclosed by them.
// Each region and each enclosed background is filled once; its holes are found at the ends of
// the runs its fill took, and its cells renumbered along the same runs, never by scanning its
// box, so that every cell is touched a bounded number of times however deep shapes nest.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "trace/raster/bmp_trace.h"

namespace {

// A walk takes each cell of its region forward once and walks back over spurs; this many steps
// per cell of the region, but never fewer than the fixed limit, are more than any walk takes
// that is not lost. A fixed limit alone stops the walk around the large regions of a photo.
constexpr int kOutlineWalkLimit = 2000000;
constexpr int64_t kOutlineStepsPerCell = 8;
constexpr int kOutlineProgressPeriod = 10000;
constexpr double kOutlineSpeckMm2 = 1.5;

// A four-connected scan-line fill that keeps the runs it filled and their box.
class TOutlineFill {
 public:
  struct TRunAt {
    int32_t y, left, right;  // inclusive
  };
  std::vector<TRunAt> Runs;
  int64_t Count = 0;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

  // false when the stop flag ended the fill.
  bool Fill(TBmpTrace& t, int32_t x, int32_t y, uint8_t from, uint8_t to) {
    Runs.clear();
    Count = 0;
    Left = Right = x;
    Top = Bottom = y;
    Stack.clear();
    Stack.push_back({x, y});
    while (!Stack.empty()) {
      if (t.IsStopped()) return false;
      const TSeed s = Stack.back();
      Stack.pop_back();
      uint8_t* row = t.MapRow(s.y);
      if (row[s.x] != from) continue;
      int32_t l = s.x, r = s.x;
      while (l > 0 && row[l - 1] == from) --l;
      while (r + 1 < t.Width && row[r + 1] == from) ++r;
      std::fill(row + l, row + r + 1, to);
      Runs.push_back({s.y, l, r});
      Count += r - l + 1;
      Left = std::min(Left, l);
      Right = std::max(Right, r);
      Top = std::min(Top, s.y);
      Bottom = std::max(Bottom, s.y);
      for (const int32_t ny : {s.y - 1, s.y + 1}) {
        if (ny < 0 || ny >= t.Rows) continue;
        const uint8_t* next = t.MapRow(ny);
        for (int32_t px = l; px <= r; ++px)
          if (next[px] == from && (px == r || next[px + 1] != from)) Stack.push_back({px, ny});
      }
    }
    return true;
  }

 private:
  struct TSeed {
    int32_t x, y;
  };
  std::vector<TSeed> Stack;
};

// A place where background may touch the region: the pair of cells (x - 1, x) of row y.
struct TOutlinePair {
  int32_t y, x;
  bool operator<(const TOutlinePair& o) const { return y != o.y ? y < o.y : x < o.x; }
};

}  // namespace

int TBmpTrace::TraceOutlines(std::vector<Txy>& points, std::vector<int>& starts, int cornerMode,
                             int holes, int largestOnly, int* cancel, double tolFactor) {
  if (cancel) *cancel = 0;
  const double cellMm = CellSize / 16000.0;
  const double tolMm = cellMm * tolFactor;
  TContourProgress progress;
  progress.Show = 1;
  progress.Cancel = cancel;
  progress.Period = kOutlineProgressPeriod;
  points.clear();
  starts.clear();
  int64_t largest = -1;
  int lastWalk = 1;
  TOutlineFill region, hole;
  std::vector<TOutlinePair> pairs;

  const auto isSmall = [cellMm](const TOutlineFill& f) {
    const double w = (f.Right - f.Left + 1) * cellMm, h = (f.Bottom - f.Top + 1) * cellMm;
    return w * h <= kOutlineSpeckMm2;
  };
  // Whether a filled region or hole is traced; small tells the caller it was not.
  const auto take = [&](const TOutlineFill& f, bool& small) {
    small = isSmall(f);
    if (small) return false;
    if (!largestOnly) return true;
    if (f.Count > largest) {
      largest = f.Count;
      points.clear();
      starts.clear();
      return true;
    }
    small = true;
    return false;
  };
  const auto trace = [&](Txy start) {
    const int limit = static_cast<int>(
        std::clamp<int64_t>(region.Count * kOutlineStepsPerCell, kOutlineWalkLimit, INT32_MAX));
    if (!MakeContour(start, &progress, limit) || (cancel && *cancel)) {
      lastWalk = 0;
      return;
    }
    RemoveStraightRuns();
    SimplifyContour(tolMm, cornerMode);
    RemoveStraightRuns();
    SmoothStairSteps();
    if (Contour.size() < 3) return;
    starts.push_back(static_cast<int>(points.size()));
    points.insert(points.end(), Contour.begin(), Contour.end());
  };

  for (int32_t y = 0; y < Rows && lastWalk; ++y) {
    for (int32_t x = 0; x < Width && lastWalk; ++x) {
      const uint8_t v = MapRow(y)[x];
      if (v == CM_EMPTY) {
        if (!hole.Fill(*this, x, y, CM_EMPTY, CM_SCRATCH)) lastWalk = 0;
        continue;
      }
      if (v != CM_DOT) continue;
      if (!region.Fill(*this, x, y, CM_DOT, CM_TAKEN)) {
        lastWalk = 0;
        break;
      }
      bool small = false;
      if (take(region, small)) trace({x, y});
      // The background beside the region's runs that no earlier fill reached lies within it.
      pairs.clear();
      for (const auto& run : region.Runs) {
        if (run.left > 0) pairs.push_back({run.y, run.left});
        if (run.right + 1 < Width) pairs.push_back({run.y, run.right + 1});
      }
      std::sort(pairs.begin(), pairs.end());
      for (const TOutlinePair& pr : pairs) {
        if (!lastWalk) break;
        const uint8_t* row = MapRow(pr.y);
        int32_t zero, cell;
        if (row[pr.x - 1] == CM_TAKEN && row[pr.x] == CM_EMPTY) {
          cell = pr.x - 1;
          zero = pr.x;
        } else if (row[pr.x - 1] == CM_EMPTY && row[pr.x] == CM_TAKEN) {
          cell = pr.x;
          zero = pr.x - 1;
        } else {
          continue;
        }
        if (!hole.Fill(*this, zero, pr.y, CM_EMPTY, CM_SCRATCH)) {
          lastWalk = 0;
          break;
        }
        bool holeSmall = false;
        if (holes && take(hole, holeSmall)) trace({cell, pr.y});
      }
      const uint8_t done = small ? CM_HOLE : CM_BRIDGED;
      for (const auto& run : region.Runs) {
        uint8_t* row = MapRow(run.y);
        for (int32_t px = run.left; px <= run.right; ++px)
          if (row[px] == CM_TAKEN) row[px] = done;
      }
    }
  }
  Contour.clear();
  Contour.shrink_to_fit();
  starts.push_back(static_cast<int>(points.size()));
  if (!lastWalk) {
    points.clear();
    starts.clear();
    return 0;
  }
  return 1;
}

int TBmpTrace::GetOutline(std::vector<Txy>& points, int step, int normalise, int& width,
                          int& height, Txy& origin) {
  width = height = 0;
  origin = {0, 0};
  std::vector<int> starts;
  TraceOutlines(points, starts, 1, 0, 1, nullptr, 1.05);
  if (points.size() < 3) {
    points.clear();
    return 0;
  }
  const int32_t scale = step / 16;
  for (Txy& p : points) {
    p.x *= scale;
    p.y *= scale;
  }
  int32_t minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const Txy& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  width = maxX - minX;
  height = maxY - minY;
  if (step != 0) origin = {step * (minX / step), step * (minY / step)};
  if (normalise)
    for (Txy& p : points) p = {p.x - minX, height - (p.y - minY)};
  return 1;
}
