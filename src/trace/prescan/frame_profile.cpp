#include "trace/prescan/frame_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/math/rounding.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "surface/grid/scan_grid.h"
#include "trace/frames/frame.h"
#include "trace/frames/frame_list.h"
#include "trace/prescan/prescan_params.h"

namespace {

constexpr int32_t INT16_LIMIT = 32767;
// Limits whose difference is below this give the same profile: the feed goes lower still.
constexpr double LIMIT_CHANGE_MIN = 0.9;

// Where a frame is sampled: a raster line runs along the start point's row and takes its last
// sample at the frame's own point; a move is horizontal or vertical.
struct TGeom {
  bool Line = false;
  bool Vertical = false;
  int32_t Sx = 0, Sy = 0;  // start point
  int32_t Ex = 0, Ey = 0;  // the frame's own point
};

int Sign(int32_t v) { return (v > 0) - (v < 0); }

bool Fits16(int64_t v) { return v >= -INT16_LIMIT && v <= INT16_LIMIT; }

// The surface under a point of the layer in Z steps; INT_MAX unknown.
int32_t SurfaceSteps(const TProfileJob& job, int32_t x, int32_t y) {
  const int32_t z = gScanGrid.GetZ(job.Ctl.LyrSlot, x, y, SGZ_STEPS | SGZ_NO_RANGE | SGZ_LAYER);
  return z == SCAN_Z_UNKNOWN ? INT_MAX : PrescanZToSteps(job.Ctl, z, job.Opt);
}

// Samples the surface from the start of the sampled line to its end into inc; the number of
// samples or a code. over: some increment exceeds the limit.
int Sample(const TProfileJob& job, const TGeom& g, int32_t xs, int32_t xe, int32_t z0,
           double limit, int16_t* inc, bool& over) {
  const TPrescanCtl& c = job.Ctl;
  const int32_t from = g.Vertical ? g.Sy : xs;
  const int32_t to = g.Vertical ? g.Ey : xe;
  const int32_t step = (g.Vertical ? c.DySteps : c.DxSteps) * (to >= from ? 1 : -1);
  if (step == 0) return PSZ_NOT_PREPARED;
  over = false;
  const auto store = [&](int at, int64_t d) {
    if (!Fits16(d)) return false;
    if (std::abs(static_cast<double>(d)) > limit) over = true;
    inc[at] = static_cast<int16_t>(d);
    return true;
  };
  int n = 0, gap = 0;
  int32_t prev = z0;
  int32_t pos = from;
  for (bool last = false; !last;) {
    pos += step;
    if (step > 0 ? pos > to : pos < to) {
      pos = to;
      last = true;
    }
    const int32_t x = g.Vertical ? g.Sx : pos;
    const int32_t y = g.Vertical ? pos : (last ? g.Ey : g.Sy);
    const int32_t z = SurfaceSteps(job, x, y);
    if (z == INT_MAX) {
      inc[n] = 0;
      ++gap;
    } else if (gap == 0) {
      if (!store(n, int64_t{z} - prev)) return PSZ_OVER_16_BITS;
      prev = z;
    } else {
      // Unknown samples take the rise to this one in equal parts.
      const double rise = static_cast<double>(z) - prev;
      int32_t before = prev;
      for (int j = 1; j <= gap + 1; ++j) {
        const int32_t v = RoundToInt(j * rise / (gap + 1) + prev);
        if (!store(n - gap + j - 1, int64_t{v} - before)) return PSZ_OVER_16_BITS;
        before = v;
      }
      prev = z;
      gap = 0;
    }
    if (++n > PRESCAN_MAX_SAMPLES) return PSZ_TOO_LONG;
  }
  return gap == 0 ? n : PSZ_NO_END_Z;
}

// Moves what each sample has above m into its nearest neighbours with room, the right one on
// equal room. A sample whose excess finds no room is cut to m; dropped: the first such sample.
bool Spread(int16_t* inc, int n, int32_t m, int& dropped) {
  dropped = -1;
  for (int s = 0; s < n; ++s) {
    const int32_t sg = Sign(inc[s]);
    int32_t e = std::abs(static_cast<int32_t>(inc[s])) - m;
    for (int k = 1; e > 0; ++k) {
      const bool hasLeft = s - k >= 0, hasRight = s + k < n;
      if (!hasLeft && !hasRight) {
        inc[s] = static_cast<int16_t>(sg * m);
        if (dropped < 0) dropped = s;
        break;
      }
      const int32_t capLeft = hasLeft ? std::max(0, m - sg * inc[s - k]) : -1;
      const int32_t capRight = hasRight ? std::max(0, m - sg * inc[s + k]) : -1;
      const int to = capRight >= capLeft ? s + k : s - k;
      const int32_t moved = std::min(std::max(capLeft, capRight), e);
      if (moved <= 0) continue;
      const int64_t into = int64_t{inc[to]} + sg * moved;
      if (!Fits16(into)) return false;
      inc[to] = static_cast<int16_t>(into);
      inc[s] = static_cast<int16_t>(inc[s] - sg * moved);
      e -= moved;
    }
  }
  return true;
}

// The feed one or more steps lower, until the line limit has moved by a whole step; false when
// the feed reaches its lowest first.
bool LowerFeed(TProfileJob& job) {
  TPrescanCtl& c = job.Ctl;
  if (c.Feed <= c.FeedMin) return false;
  const double old = c.DzMaxLine;
  SetPrescanFeed(c, c.Feed - c.FeedDec, job.Opt);
  while (std::abs(c.DzMaxLine - old) < LIMIT_CHANGE_MIN) {
    if (c.Feed <= c.FeedMin) return false;
    SetPrescanFeed(c, c.Feed - c.FeedDec, job.Opt);
  }
  return true;
}

// Z reversals closer together than the Z drive's reversal delay. On a line where no slower
// following fits, the feed is lowered (true: make the profile again); otherwise the reversals
// are counted. The profile itself is not changed.
bool CheckReversals(TProfileJob& job, const TGeom& g, const int16_t* inc, int n) {
  TPrescanCtl& c = job.Ctl;
  const TOptions& o = job.Opt;
  const int32_t spacing = g.Vertical ? c.DySteps : c.DxSteps;
  const int32_t stepLen = g.Vertical ? GetAxisStepLen(1) : c.XStep;
  const double sampleTime =
      static_cast<double>(FeedToTimerPeriod(c.Feed, stepLen, o.BoardIC)) * spacing;
  const double delay = static_cast<double>(GetTimerClock(o.BoardIC)) * o.TzLaserDelay;
  const auto stepTime = [sampleTime](int32_t d) {
    return d == 0 ? 0.0 : sampleTime / std::abs(d);
  };
  int32_t p = inc[0];
  for (int j = 1; j < n; ++j) {
    int32_t d = inc[j];
    const int32_t raw = inc[j - 1];
    const double a = stepTime(raw);
    if (d != 0 && Sign(p) == -Sign(d) && a < delay) {
      const double s = stepTime(d) + a;
      int32_t k = std::max(1, static_cast<int32_t>(std::ceil(delay / s)));
      k = std::min({k, std::abs(d), std::abs(p), c.ZErrMaxSteps});
      if (g.Line && k * s < delay) {
        int32_t f = RoundToInt((1.0 / std::abs(raw) + 1.0 / std::abs(d)) * o.DxPScanMkm * k * 60 /
                               o.TzLaserDelay);
        if (f == c.Feed) f -= c.FeedDec;
        const int32_t before = c.Feed;
        if (f < c.Feed) SetPrescanFeed(c, f, o);
        if (c.Feed != before) {
          if (job.Stat) {
            job.Stat->FeedFixed = c.Feed;
            job.Stat->FeedFixFrame = job.Frame;
            job.Stat->FeedFixSample = j;
          }
          return true;
        }
      }
      d = Sign(d) * (std::abs(d) - k);
      if (job.Stat) {
        TPrescanStat& st = *job.Stat;
        ++st.NRevs;
        if (k > st.RevMax) {
          st.RevMax = k;
          st.RevMaxFrame = job.Frame;
          st.RevMaxSample = j;
          st.RevMaxKind = g.Line ? FRM_LINE : FRM_MOVE;
        }
      }
    }
    p = d;
  }
  return false;
}

void KeepLargest(TPrescanStat& st, const TGeom& g, int32_t frame, const int16_t* inc, int n) {
  for (int j = 0; j < n; ++j) {
    if (st.DzMax_Frame >= 0 && std::abs(static_cast<int32_t>(inc[j])) <= std::abs(st.DzMax))
      continue;
    st.DzMax = inc[j];
    st.DzMax_Frame = frame;
    st.DzMax_ActCmd = g.Line ? FRM_LINE : FRM_MOVE;
    st.DzMaxVert = g.Vertical ? 1 : 0;
  }
}

}  // namespace

int GetPrescanFrameZ(const TFrameList& list, int i, TProfileJob& job,
                     std::span<int16_t, PRESCAN_BUF_ELEMS> buf) {
  TPrescanCtl& c = job.Ctl;
  if (c.DxSteps == 0 || job.ZRef == INT_MAX) return PSZ_NOT_PREPARED;
  TFrame f{};
  if (!list.GetFrame(i, f)) return PSZ_NO_FRAME;
  if (f.kind != FRM_LINE && f.kind != FRM_MOVE) return 0;
  int32_t start[2] = {}, end[2] = {};
  if (!list.GetFramePoints(i, start, end)) return PSZ_NO_FRAME;
  TGeom g;
  g.Line = f.kind == FRM_LINE;
  g.Sx = start[0];
  g.Sy = start[1];
  g.Ex = f.x;
  g.Ey = f.y;
  int64_t length = int64_t{f.x} - start[0];
  if (!g.Line) {
    if (start[0] == f.x) {
      g.Vertical = true;
      length = int64_t{f.y} - start[1];
    } else if (start[1] != f.y) {
      return PSZ_SLANTED_MOVE;
    }
  }
  if (std::abs(length) < c.DxSteps) return 0;

  int16_t* inc = buf.data() + 2;
  for (;;) {
    // Only raster lines are shortened after a lower feed: their ramps are what got shorter.
    const int32_t ext = g.Line ? c.RunExt : 0;
    const int32_t xs = g.Sx < g.Ex ? g.Sx + ext : g.Sx - ext;
    const int32_t xe = g.Sx < g.Ex ? g.Ex - ext : g.Ex + ext;
    const double limit = g.Line ? c.DzMaxLine : g.Vertical ? c.DzMaxMoveY : c.DzMaxMoveX;
    const int32_t z0 = SurfaceSteps(job, xs, g.Sy);
    if (z0 == INT_MAX) return PSZ_NO_START_Z;
    const int32_t z1 = SurfaceSteps(job, xe, g.Ey);
    if (z1 == INT_MAX) return PSZ_NO_END_Z;
    const int64_t lineStart = int64_t{z0} - job.ZRef, lineEnd = int64_t{z1} - job.ZRef;
    if (!Fits16(lineStart) || !Fits16(lineEnd)) return PSZ_OVER_16_BITS;
    buf[0] = static_cast<int16_t>(lineStart);
    buf[1] = static_cast<int16_t>(lineEnd);

    bool over = false;
    const int n = Sample(job, g, xs, xe, z0, limit, inc, over);
    if (n < 0) return n;
    if (over) {
      // Only a preparation run gives a copy; it alone checks the tracking error.
      const bool check = job.Copy.size() >= static_cast<size_t>(n);
      if (check) std::copy(inc, inc + n, job.Copy.begin());
      int dropped = -1;
      if (!Spread(inc, n, RoundToInt(limit), dropped)) return PSZ_OVER_16_BITS;
      if (check) {
        int64_t sumRaw = 0, sumAdj = 0, err = 0;
        for (int j = 0; j < n; ++j) {
          sumRaw += job.Copy[static_cast<size_t>(j)];
          sumAdj += inc[j];
          err = std::max(err, std::abs(sumRaw - sumAdj));
        }
        if (job.Stat && err > job.Stat->ErrMax) {
          job.Stat->ErrMax = static_cast<int32_t>(err);
          job.Stat->ErrMaxFrame = job.Frame;
        }
        if (err > c.ZErrMaxSteps) {
          if (!g.Line) return PSZ_MOVE_ERROR;
          if (!LowerFeed(job)) return PSZ_FEED_AT_MIN;
          continue;
        }
        if (dropped < 0 && sumRaw != sumAdj) return PSZ_HEIGHT_LOST;
      }
    }
    if (job.Opt.TzLaserDelay > 0 && n >= 2 && CheckReversals(job, g, inc, n)) continue;
    if (job.Stat) KeepLargest(*job.Stat, g, job.Frame, inc, n);
    return n;
  }
}
