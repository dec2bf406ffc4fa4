#include "raster/halftone/riemersma.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/frame/escape_key.h"
#include "common/frame/ui_services.h"
#include "common/system/usable_processors.h"
#include "raster/halftone/branchless.h"
#include "raster/halftone/error_diffusion.h"
#include "raster/halftone/hilbert_walk.h"
#include "raster/pictures/pixel_runs.h"

TRiemersma gRiemersma;

namespace {

constexpr int kPollPixels = 16384;
// The tracked error sum is recomputed from the queue this often.
constexpr int kAnchorPixels = 256;
constexpr int kMaxLevel = 216;  // 255 * 85 / 100
// The noise's range.
constexpr int kLeastNoise = RiemersmaNoise(0), kMostNoise = RiemersmaNoise(TRand15::MAX);
// How many positions of the curve ahead the picture's bytes are fetched.
constexpr std::size_t kReadAhead = 32;
// Smaller pictures are done before a thread that prepares their squares would start.
constexpr int64_t kLeastFedPixels = int64_t{1} << 20;
constexpr double kUnit = 0x1p-53;
// The code of a picture stored as it is.
constexpr std::array<uint8_t, PIXEL_OFFSET_TABLE_SIZE> kNoCode{};

}  // namespace

bool TRiemersma::Init(const THtScreen& settings, const TPixelView& picture, int* cancelOut) {
  Picture = picture;
  ProcessedCount = 0;
  CancelOut = cancelOut;
  Cancelled = false;
  const int n = settings.Method == HT_RIEMERSMA ? std::max(settings.QueueLen, 0) : 0;
  if (n != N || n == 0) {
    std::vector<double>().swap(Weight);
    std::vector<int>().swap(Queue);
    N = 0;
    LastRatio = 0;
    if (n > 0) {
      try {
        Weight.resize(n);
        Queue.resize(n);
      } catch (const std::bad_alloc&) {
        std::vector<double>().swap(Weight);
        std::vector<int>().swap(Queue);
        return false;
      }
      N = n;
    }
  }
  if (N > 0 && std::fabs(LastRatio - settings.Ratio) > 0.0001) {
    // weight[i] = f^(n - 1 - i) / r with f = r^(1 / (n - 1)), the powers taken by repeated
    // multiplication from the oldest slot: weight[0] comes to 1 and weight[n - 1] is 1 / r.
    const double r = settings.Ratio;
    LastRatio = r;
    const double f = std::exp(std::log(r) / (N - 1));
    double power = 1;
    for (int i = N - 1; i >= 0; --i) {
      Weight[i] = power / r;
      power *= f;
    }
  }
  if (!BlockOrders) {
    try {
      BlockOrders = std::make_unique<TCurveBlockOrders>();
      OwnBlock = std::make_unique<TCurveBlock>();
    } catch (const std::bad_alloc&) {
      BlockOrders.reset();
      return false;
    }
  }
  std::fill(Queue.begin(), Queue.end(), 0);
  Cursor = 0;
  ChooseSumKind();
  return true;
}

// A pixel's error sum, added up slot by slot from the newest error (weight 1) to the oldest,
// is the quantity the dot depends on. Adding up all QueueLen products for every pixel is what
// the method defines but costs hundreds of operations a pixel, so the sum is had one of three
// ways, all giving exactly the dots of that definition:
// - Integer: every weight is exactly 1, so the sum is an integer kept up to date as errors
//   enter and leave the ring.
// - Tracked: the weights fall by a nearly constant factor from slot to slot, so the sum after
//   a new error is new * weight[0] + factor * (old sum - oldest * weight[n - 1]); it is
//   recomputed from the queue every kAnchorPixels pixels. A rigorous bound on how far this can
//   be from the slot-by-slot sum (the rounding of both, and the weights' departure from a
//   constant factor) gives a band around the threshold; a sum inside the band is added up slot
//   by slot after all, which happens for a tiny share of the pixels.
// - Literal: otherwise (no queue, or weights that are not finite or do not fall), slot by slot.
void TRiemersma::ChooseSumKind() {
  SumKind = TSumKind::Literal;
  if (N == 0) return;
  if (std::all_of(Weight.begin(), Weight.end(), [](double w) { return w == 1.0; })) {
    SumKind = TSumKind::Integer;
    return;
  }
  if (!std::all_of(Weight.begin(), Weight.end(), [](double w) { return std::isfinite(w); }))
    return;
  Decay = N > 1 ? Weight[1] / Weight[0] : 0;
  if (!std::isfinite(Decay) || Decay < 0) return;

  const double n = N;
  long double absSum = 0, mismatch = 0;
  for (int k = 0; k < N; ++k) absSum += std::fabs(static_cast<long double>(Weight[k]));
  for (int k = 1; k < N; ++k)
    mismatch += std::fabs(static_cast<long double>(Decay) * Weight[k - 1] - Weight[k]);
  // Largest possible sum of |error * weight| (errors lie in -255..216).
  const double most = static_cast<double>(255 * absSum) * (1 + 4 * n * kUnit);
  const double gamma = n * kUnit / (1 - n * kUnit);
  const double modelError = static_cast<double>(255 * mismatch) * 1.01;
  const double growth = std::pow(std::max(1.0, Decay), kAnchorPixels);
  const double stepRounding = 8 * kUnit * (most + 512) * std::max(1.0, Decay);
  const double tracked = growth * (gamma * most + kAnchorPixels * (modelError + stepRounding));
  const double literal = gamma * most;
  const double band = 2 * (tracked + literal + 4 * kUnit * (most + 512)) + 1e-13;
  if (!(band < 1e-3)) return;
  Band = band;
  SumKind = TSumKind::Tracked;
}

namespace {

// The error sum as the method defines it: slot by slot from the newest error (one after the
// cursor) to the oldest, weights 0 .. n - 1.
double LiteralSum(const int* queue, const double* weight, int n, int cursor) {
  double sum = 0;
  int slot = cursor;
  for (int k = 0; k < n; ++k) {
    slot = slot + 1 == n ? 0 : slot + 1;
    sum += queue[slot] * weight[k];
  }
  return sum;
}

// The same sum in four parts, any order being as good for the bound.
double DirectSum(const int* queue, const double* weight, int n, int cursor) {
  double part[4] = {0, 0, 0, 0};
  int k = 0;
  int slot = cursor + 1 == n ? 0 : cursor + 1;
  while (k < n) {
    const int run = std::min(n - k, n - slot);
    const int* q = queue + slot;
    const double* w = weight + k;
    int i = 0;
    for (; i + 4 <= run; i += 4)
      for (int j = 0; j < 4; ++j) part[j] += q[i + j] * w[i + j];
    for (; i < run; ++i) part[0] += q[i] * w[i];
    k += run;
    slot = 0;
  }
  return (part[0] + part[1]) + (part[2] + part[3]);
}

// A run's state: what stays fixed, and what moves from pixel to pixel (kept in locals while a
// stretch of the curve is dithered).
struct TRun {
  TPixelView Pic;
  int* Queue = nullptr;
  const double* Weight = nullptr;
  int N = 0;
  double W0 = 0, WLast = 0, Decay = 0, Band = 0;
  // The newest error's share of the tracked sum, by level, without and with a dot.
  std::array<double, kMaxLevel + 1> Share0{}, Share255{};
  // By noisy level (from kLeastNoise): the threshold 128 - level its sum is held against.
  std::array<double, kMaxLevel + kMostNoise - kLeastNoise + 1> Threshold{};
  // By error (from -255): the oldest error's share of the tracked sum, error x WLast.
  std::array<double, kMaxLevel + 256> OldestShare{};
  int64_t Total = 0;
  int* CancelOut = nullptr;
  const uint8_t* MaskBytes = nullptr;  // the mask's bytes, when they read as stored
  bool MaskClears = false;

  uint32_t RandState = 0;
  int Cursor = 0;
  int64_t Processed = 0;
  int64_t IntegerSum = 0;
  double Tracked = 0;
  int SinceAnchor = 0;
  bool Cancelled = false;
};

// The moving part of a run's state, copied into a local while a stretch is dithered so that it
// stays in registers.
struct TChain {
  int Cursor;
  int64_t IntegerSum;
  double Tracked;
  int SinceAnchor;

  explicit TChain(const TRun& r)
      : Cursor(r.Cursor), IntegerSum(r.IntegerSum), Tracked(r.Tracked),
        SinceAnchor(r.SinceAnchor) {}
  void Store(TRun& r) const {
    r.Cursor = Cursor;
    r.IntegerSum = IntegerSum;
    r.Tracked = Tracked;
    r.SinceAnchor = SinceAnchor;
  }
};

// What the chain reads at every pixel, copied out of the run: a local the dots' byte stores
// cannot reach, so it stays in registers instead of being read again after each store.
struct TChainFixed {
  int* Queue;
  const double* Weight;
  int N;
  double WLast, Decay, Band;
  const double* Share0;
  const double* Share255;
  const double* Threshold;    // by noisy level
  const double* OldestShare;  // by error

  explicit TChainFixed(const TRun& r)
      : Queue(r.Queue), Weight(r.Weight), N(r.N), WLast(r.WLast), Decay(r.Decay), Band(r.Band),
        Share0(r.Share0.data()), Share255(r.Share255.data()),
        Threshold(r.Threshold.data() - kLeastNoise), OldestShare(r.OldestShare.data() + 255) {}
};

// The dot (0 or 255) of a pixel of level v (its byte scaled to 0 .. kMaxLevel) with the noise
// added (level), its error entered into the queue.
template <TRiemersma::TSumKind Kind>
[[gnu::always_inline]] inline int Dot(const TChainFixed& r, TChain& c, int v, int level) {
  using K = TRiemersma::TSumKind;
  int* const queue = r.Queue;
  const int n = r.N;
  int out;
  double share = 0;  // the newest error's share of the tracked sum
  if constexpr (Kind == K::Integer) {
    out = level + c.IntegerSum >= 128 ? 255 : 0;
  } else if constexpr (Kind == K::Tracked) {
    const double d = (level - 128) + c.Tracked;
    if (std::fabs(d) < r.Band) [[unlikely]] {
      out = level + LiteralSum(queue, r.Weight, n, c.Cursor) >= 128 ? 255 : 0;
      share = out ? r.Share255[v] : r.Share0[v];
    } else {
      out = d >= 0 ? 255 : 0;
      share = PickIfNotLess(d, 0.0, r.Share255[v], r.Share0[v]);
    }
  } else {
    out = level + LiteralSum(queue, r.Weight, n, c.Cursor) >= 128 ? 255 : 0;
  }
  if (n > 0) {
    const int error = v - out;
    const int oldest = queue[c.Cursor];
    queue[c.Cursor] = error;
    c.Cursor = c.Cursor == 0 ? n - 1 : c.Cursor - 1;
    if constexpr (Kind == K::Integer) {
      c.IntegerSum += error - oldest;
    } else if constexpr (Kind == K::Tracked) {
      const double rest = r.Decay * (c.Tracked - oldest * r.WLast);
      c.Tracked = share + rest;
      if (++c.SinceAnchor == kAnchorPixels) [[unlikely]] {
        c.SinceAnchor = 0;
        c.Tracked = DirectSum(queue, r.Weight, n, c.Cursor);
      }
    }
  }
  return out;
}

// A pixel's dot (255 when its sum reaches the threshold, else 0) and the newest error's share
// for it, without a branch (a dot cannot be foreseen) and without leaving the floating-point
// registers on the way from the sum to the share.
struct TDotShare {
  int Out;
  double Share;
};
[[gnu::always_inline]] inline TDotShare PickDot(double sum, double threshold, double share255,
                                                double share0) {
#if defined(__SSE2__)
  const __m128d dot = _mm_cmple_sd(_mm_set_sd(threshold), _mm_set_sd(sum));
  return {_mm_cvtsi128_si32(_mm_castpd_si128(dot)) & 255,
          _mm_cvtsd_f64(_mm_or_pd(_mm_and_pd(dot, _mm_set_sd(share255)),
                                  _mm_andnot_pd(dot, _mm_set_sd(share0))))};
#else
  const bool dot = sum >= threshold;
  return {dot ? 255 : 0, dot ? share255 : share0};
#endif
}

// count visits of a square (the positions and noise from the stretch's first on; the square's
// levels and dots by position) with the tracked sum: Dot's work, laid out so that the processor has
// only the chain of sums to wait on from pixel to pixel. A pixel decides by its sum against the
// threshold 128 - its noisy level, the same decision as the sign of their difference (rounding
// keeps a sum's sign), which leaves the chain three steps a pixel: the sum less the oldest error's
// share, scaled, plus the newest error's share. The stretch is done in pieces that end on an
// anchor, where the sum is added up afresh.
void TrackedStretch(const TChainFixed& r, TChain& c, const uint8_t* level, const int8_t* noise,
                    const uint16_t* order, uint8_t* dots, int count) {
  int* const queue = r.Queue;
  const double* const share0 = r.Share0;
  const double* const share255 = r.Share255;
  const double* const threshold = r.Threshold;
  const double* const oldestShare = r.OldestShare;
  const double decay = r.Decay, band = r.Band;
  for (int i = 0; i < count;) {
    // A piece also ends where the ring wraps, leaving its slots a plain run downward.
    const int end = i + std::min({count - i, kAnchorPixels - c.SinceAnchor, c.Cursor + 1});
    c.SinceAnchor += end - i;
    double tracked = c.Tracked;
    int* slot = queue + c.Cursor;
    // The pixel's error enters the ring in place of the oldest, and the sum moves on.
    auto enter = [&](int cell, int v, int out, double share) {
      const int oldest = *slot;
      *slot = v - out;
      --slot;
      tracked = share + decay * (tracked - oldestShare[oldest]);
      dots[cell] = static_cast<uint8_t>(out);
    };
    while (i < end) {
      // Nothing is called in here, so that all the chain needs stays in registers.
      for (; i < end; ++i) {
        const int cell = order[i];
        const int v = level[cell];
        const int noisy = v + noise[i];
        if (std::fabs(tracked - threshold[noisy]) < band) [[unlikely]]
          break;
        const TDotShare dot = PickDot(tracked, threshold[noisy], share255[v], share0[v]);
        enter(cell, v, dot.Out, dot.Share);
      }
      if (i == end) break;
      // A sum too near its threshold to decide by: the pixel's is added up slot by slot.
      const int cell = order[i];
      const int v = level[cell];
      const int cursor = static_cast<int>(slot - queue);
      const int out = v + noise[i] + LiteralSum(queue, r.Weight, r.N, cursor) >= 128 ? 255 : 0;
      enter(cell, v, out, out ? share255[v] : share0[v]);
      ++i;
    }
    c.Cursor = slot < queue ? r.N - 1 : static_cast<int>(slot - queue);
    c.Tracked = tracked;
    if (c.SinceAnchor == kAnchorPixels) {
      c.SinceAnchor = 0;
      c.Tracked = DirectSum(queue, r.Weight, r.N, c.Cursor);
    }
  }
}

// After a stretch ending on a poll: Escape looked at (when asked) and the progress shown. False
// when the walk is to stop.
bool Poll(TRun& r) {
  if (r.CancelOut && IsEscPressed()) {
    *r.CancelOut = 1;
    r.Cancelled = true;
  }
  Ui().SetProgress(static_cast<int>(r.Processed * 100 / r.Total));
  return !r.Cancelled;
}

// How the picture's pixels are read: its bytes less the offset code; those combined with the
// mask's own bytes (a mask whose pixels read as stored); or through the mask's reader.
enum class TRead { Plain, PlainMask, Masked };

// Dithers count positions of the curve, base + offsets[i]: the parts of the curve outside whole
// blocks, near the picture's edges. Nothing is called between two polls.
template <TRiemersma::TSumKind Kind, TRead Read>
bool DitherRun(TRun& r, std::ptrdiff_t base, const std::ptrdiff_t* offsets, std::size_t count) {
  const TPixelView pic = r.Pic;
  const uint8_t* const code = pic.OffsetCode ? pic.OffsetCode : kNoCode.data();
  TRand15 rng(r.RandState);
  const TChainFixed fixed(r);
  TChain c(r);
  for (std::size_t i = 0; i < count;) {
    const std::size_t stretch =
        std::min<std::size_t>(count - i, kPollPixels - r.Processed % kPollPixels);
    for (const std::size_t end = i + stretch; i < end; ++i) {
      // The curve leaves a row after a few pixels, so the processor cannot foresee the bytes
      // it reads next: they are asked for some pixels ahead, while the error sum is worked.
      if (i + kReadAhead < count) {
        const std::ptrdiff_t ahead = base + offsets[i + kReadAhead];
        __builtin_prefetch(pic.Pixels + ahead, 1);
        if constexpr (Read == TRead::PlainMask) __builtin_prefetch(r.MaskBytes + ahead);
      }
      const std::ptrdiff_t offset = base + offsets[i];
      const std::size_t codeAt = static_cast<std::size_t>(offset) % PIXEL_OFFSET_TABLE_SIZE;
      uint8_t a;
      if constexpr (Read == TRead::Masked) {
        a = pic.Get(offset);
      } else {
        a = static_cast<uint8_t>(pic.Pixels[offset] - code[codeAt]);
        if constexpr (Read == TRead::PlainMask) {
          const uint8_t m = r.MaskBytes[offset];
          if (r.MaskClears)
            a = m ? 0 : a;
          else
            a = a < m ? a : m;
        }
      }
      const int v = RiemersmaLevel(a);
      const int out = Dot<Kind>(fixed, c, v, RiemersmaNoise(rng.Next()) + v);
      pic.Pixels[offset] = static_cast<uint8_t>(out + code[codeAt]);
    }
    r.Processed += static_cast<int64_t>(stretch);
    if (r.Processed % kPollPixels == 0 && !Poll(r)) break;
  }
  r.RandState = rng.GetState();
  c.Store(r);
  return !r.Cancelled;
}

// Dithers a square of the curve made ready by PrepareCurveBlock and writes its dots back a row
// at a time: the picture is met a row of the square at a time instead of a few pixels at a
// time, and the error chain reads nothing beyond the square. The position the curve ends on is
// left to the walk, its byte untouched.
template <TRiemersma::TSumKind Kind, class AwaitWrite>
bool DitherBlock(TRun& r, TCurveBlock& b, const TCurveBlockOrders& orders,
                 const AwaitWrite& awaitWrite) {
  const uint16_t* const order = orders.Order[b.Dir].data();
  const auto cells = static_cast<int>(orders.Order[b.Dir].size());
  const uint8_t* const level = b.Level;
  const int8_t* const noise = b.Noise;
  uint8_t dots[CURVE_BLOCK_CELLS];
  const TChainFixed fixed(r);
  TChain c(r);
  int i = 0;
  while (i < cells) {
    const int stretch = static_cast<int>(
        std::min<int64_t>(cells - i, kPollPixels - r.Processed % kPollPixels));
    if constexpr (Kind == TRiemersma::TSumKind::Tracked) {
      TrackedStretch(fixed, c, level, noise + i, order + i, dots, stretch);
      i += stretch;
    } else {
      for (const int end = i + stretch; i < end; ++i) {
        const int v = level[order[i]];
        dots[order[i]] = static_cast<uint8_t>(Dot<Kind>(fixed, c, v, v + noise[i]));
      }
    }
    r.Processed += stretch;
    if (r.Processed % kPollPixels == 0 && !Poll(r)) break;
  }
  c.Store(r);
  r.RandState = TRand15::JumpBy(static_cast<uint64_t>(i)).Apply(b.FirstDraw);

  awaitWrite();
  const TPixelView pic = r.Pic;
  auto write = [&pic, &b, &dots](int cell, int count) {
    const std::size_t at = static_cast<std::size_t>(b.Corner) +
                           static_cast<std::size_t>(cell / CURVE_BLOCK_SIDE) * pic.Stride +
                           cell % CURVE_BLOCK_SIDE;
    if (pic.OffsetCode)
      AddOffsetCode(pic.Pixels + at, dots + cell, at, static_cast<std::size_t>(count),
                    pic.OffsetCode);
    else
      std::memcpy(pic.Pixels + at, dots + cell, static_cast<std::size_t>(count));
  };
  if (i < cells) {
    // Stopped inside the square: the dots made so far, one by one.
    for (int k = 0; k < i; ++k) write(order[k], 1);
    return false;
  }
  const int endCell = orders.End[b.Dir];
  for (int row = 0; row < CURVE_BLOCK_SIDE; ++row) {
    const int first = row * CURVE_BLOCK_SIDE;
    if (endCell / CURVE_BLOCK_SIDE != row) {
      write(first, CURVE_BLOCK_SIDE);
    } else {
      write(first, endCell - first);
      write(endCell + 1, first + CURVE_BLOCK_SIDE - endCell - 1);
    }
  }
  return true;
}

}  // namespace

template <TRiemersma::TSumKind Kind>
int TRiemersma::Walk(TRand15& rng) {
  TRun r;
  r.Pic = Picture;
  r.Queue = Queue.data();
  r.Weight = Weight.data();
  r.N = N;
  r.W0 = N ? Weight[0] : 0;
  r.WLast = N ? Weight[N - 1] : 0;
  r.Decay = Decay;
  r.Band = Band;
  for (int v = 0; v <= kMaxLevel; ++v) {
    r.Share0[v] = v * r.W0;
    r.Share255[v] = (v - 255) * r.W0;
  }
  for (int level = kLeastNoise; level <= kMaxLevel + kMostNoise; ++level)
    r.Threshold[level - kLeastNoise] = 128 - level;
  for (int error = -255; error <= kMaxLevel; ++error)
    r.OldestShare[error + 255] = error * r.WLast;
  r.Total = static_cast<int64_t>(Picture.Width) * Picture.Height;
  r.CancelOut = CancelOut;
  r.RandState = rng.GetState();
  r.Cursor = Cursor;
  THilbertWalk walk(Picture.Width, Picture.Height, Picture.Stride);
  r.MaskBytes = Picture.Mask ? Picture.Mask->PlainPixels() : nullptr;
  r.MaskClears = Picture.MaskMode == MASK_CLEAR;
  // The squares are read by a thread of their own where the view's reads are plain memory
  // reads: the reader of a mask of another kind is not shared between threads.
  std::unique_ptr<TCurveBlockFeeder> feeder;
  if ((!Picture.Mask || r.MaskBytes) && r.Total >= kLeastFedPixels && UsableProcessors() > 1) {
    feeder = std::make_unique<TCurveBlockFeeder>(Picture, *BlockOrders, r.RandState);
    if (!feeder->Start()) feeder.reset();
  }
  auto block = [&r, &feeder, this](std::ptrdiff_t corner, int dir) {
    if (!feeder) {
      PrepareCurveBlock(r.Pic, *BlockOrders, corner, dir, r.RandState, *OwnBlock);
      return DitherBlock<Kind>(r, *OwnBlock, *BlockOrders, [] {});
    }
    const bool more = DitherBlock<Kind>(r, feeder->Next(corner, dir, r.RandState), *BlockOrders,
                                        [&feeder] { feeder->AwaitWrite(); });
    feeder->Release();
    return more;
  };
  if (!Picture.Mask)
    walk.RunBlocks(CURVE_BLOCK_LEVEL, block,
                   [&r](std::ptrdiff_t base, const std::ptrdiff_t* offsets, std::size_t count) {
                     return DitherRun<Kind, TRead::Plain>(r, base, offsets, count);
                   });
  else if (r.MaskBytes)
    walk.RunBlocks(CURVE_BLOCK_LEVEL, block,
                   [&r](std::ptrdiff_t base, const std::ptrdiff_t* offsets, std::size_t count) {
                     return DitherRun<Kind, TRead::PlainMask>(r, base, offsets, count);
                   });
  else
    walk.RunBlocks(CURVE_BLOCK_LEVEL, block,
                   [&r](std::ptrdiff_t base, const std::ptrdiff_t* offsets, std::size_t count) {
                     return DitherRun<Kind, TRead::Masked>(r, base, offsets, count);
                   });
  rng.SetState(r.RandState);
  Cursor = r.Cursor;
  ProcessedCount = r.Processed;
  Cancelled = r.Cancelled;
  return Cancelled ? 0 : 1;
}

int TRiemersma::Run(TRand15& rng) {
  switch (SumKind) {
    case TSumKind::Integer:
      return Walk<TSumKind::Integer>(rng);
    case TSumKind::Tracked:
      return Walk<TSumKind::Tracked>(rng);
    case TSumKind::Literal:
      break;
  }
  return Walk<TSumKind::Literal>(rng);
}
