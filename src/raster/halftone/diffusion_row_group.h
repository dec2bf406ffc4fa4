#pragma once
// The rows of a group of error diffusion worked together, following the group before them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "raster/halftone/diffusion_lanes.h"
#include "raster/halftone/diffusion_step.h"

namespace diffusion {

// Steps of a group between looks at the group before it (run by another thread) and reports of
// its own progress to the group after it. A look costs a transfer of the progress between
// processors, which a few dozen steps would not pay for.
constexpr int kSyncSteps = 256;

// How far the group before must have come before a group of R rows works its steps from t0 on.
// The first row reaches step t1 - 1: the row below must be kLag pixels past it, and a further
// block: the error cells the group below is writing stay on its processor's cache lines until it
// has left them, instead of passing back and forth between the two.
constexpr int NeedBefore(int n, int R, int t0) {
  const int t1 = std::min(n + (R - 1) * kLag, t0 + kSyncSteps);
  return std::min(n, t1 + kLag + kSyncSteps);
}

// A group's place among the groups of rows worked side by side, as its pass sees it.
class TGroupLinks {
 public:
  // Whether the group before (worked by another thread) has done at least the given pixels of
  // its last row; true where there is none.
  virtual bool BeforeHas(int pixels) const = 0;
  // The group's own last row has done pixels; the group after reads them.
  virtual void Report(int pixels) const = 0;

 protected:
  ~TGroupLinks() = default;
};

// R rows left to right at once, each kLag pixels behind the one before: the rows' error chains
// are independent, so the processor overlaps them, and every error cell still receives the
// previous row's contributions before the next row's. With a group before, the rows follow the
// group of the rows below them, worked by another thread, by the same lag; the progress tells
// the group after. The rows go on from step next until they are done (true) or the group before
// has not come far enough (false): the lanes and next are then left to go on from, by this
// thread or another. The lanes' weights are the caller's, kWeightChunk x kMaxTaps each.
// With Lanes the rows are the lanes of one vector (StepLanesVector) while every row of the group
// is within its width; at the ends, where some are not, each row draws its weights a pixel at a
// time, so that its generator is where the lanes take it up.
template <int M, bool Jitter, int R, bool Lanes>
bool DiffuseRowGroup(const TRowContext& shared, TLane* lanes, int& next, const TGroupLinks& links) {
  const TRowContext c = shared;
  const int n = c.Width;
  std::array<TLane, R> l;
  std::copy(lanes, lanes + R, l.begin());
  const int last = n - 1 + (R - 1) * kLag;
  for (int t0 = next; t0 <= last; t0 += kSyncSteps) {
    const int t1 = std::min(last + 1, t0 + kSyncSteps);
    if (!links.BeforeHas(NeedBefore(n, R, t0))) {
      next = t0;
      std::copy(l.begin(), l.end(), lanes);
      return false;
    }
    for (int t = t0; t < t1;) {
      if (t > (R - 1) * kLag && t < n) {
        const int end = std::min(t1, n);
#if defined(VORBLEN_LANES_VECTOR)
        if constexpr (Lanes) {
          static_assert(R == kVectorLanes, "the group's rows are the vector's lanes");
          StepLanesVector<M, Jitter>(c, l.data(), t, end);
          t = end;
        }
#endif
        for (; t < end; ++t) StepLanes<M, Jitter>(c, l.data(), t, std::make_index_sequence<R>());
      } else {
        StepLanesAtEnds<M, Jitter, Lanes ? 1 : kWeightChunk>(c, l.data(), t,
                                                             std::make_index_sequence<R>());
        ++t;
      }
    }
    links.Report(std::clamp(t1 - (R - 1) * kLag, 0, n));
  }
  next = last + 1;
  std::copy(l.begin(), l.end(), lanes);
  return true;
}

constexpr int kGroupRows = 4;

using TGroupPass = bool (*)(const TRowContext&, TLane*, int&, const TGroupLinks&);

}  // namespace diffusion
