#pragma once
// One pixel's step of error diffusion, and the passes of single rows built from it.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "raster/halftone/branchless.h"
#include "raster/halftone/diffusion_kernels.h"
#include "raster/halftone/jitter_weights.h"

namespace diffusion {

// What every row of a run shares.
struct TRowContext {
  int Width = 0;
  std::array<double, 256> Level{};  // the value each input byte enters the kernel with
  double Threshold = 0;             // the least sum that makes a dot
  bool BoundK = false;
  std::array<double, kMaxTaps> Fixed{};  // weights without jitter
  const double* Jitter = nullptr;        // the jitter r by draw
  // Other divisors: for each table (TableOf), by draw, how far the bit pattern of the weight
  // (nominal + r) / divisor lies from that of (nominal + r) x (1 / divisor). Two roundings
  // part them, so by a few steps of the last bit at most.
  const int8_t* Steps = nullptr;
  // The weights computed by the vector unit instead of the tables, where it can.
  const TJitterWeights* Vector = nullptr;
};

// One row in progress: its pixels, its error rows (this, next, after next; padded), the errors
// carried in registers for the current pixel and the next two, and its generator state.
struct TLane {
  double* Weights = nullptr;  // the jittered weights of the pixels of this chunk
  uint8_t* Row = nullptr;
  const double* E0 = nullptr;
  double* E1 = nullptr;
  double* E2 = nullptr;
  double Acc0 = 0, Acc1 = 0, Acc2 = 0;
  uint32_t State = 0;
};

// Adds one tap's share of the error to its target.
template <int Row, int Col, int Dir>
[[gnu::always_inline]] inline void Spread(double add, int p, double& next1, double& next2,
                                          double* e1, double* e2) {
  if constexpr (Row == 0) {
    if constexpr (Col == 1)
      next1 += add;
    else
      next2 += add;
  } else if constexpr (Row == 1) {
    e1[p + Dir * Col] += add;
  } else {
    e2[p + Dir * Col] += add;
  }
}

// The first tap's share comes in ready; the others are e times their weight, Stride apart.
template <int M, int Dir, int Stride, std::size_t... I>
[[gnu::always_inline]] inline void SpreadAll(double e, double firstShare, const double* w, int p,
                                             double& next1, double& next2, double* e1, double* e2,
                                             std::index_sequence<I...>) {
  (Spread<kKernels[M].Taps[I].Row, kKernels[M].Taps[I].Col, Dir>(
       I == 0 ? firstShare : e * w[I * Stride], p, next1, next2, e1, e2),
   ...);
}

// Draw I of a pixel whose draws start from the state: the weight of tap I from its table.
template <int M, std::size_t I>
[[gnu::always_inline]] inline double DrawWeight(const TRowContext& c, uint32_t start) {
  constexpr TRand15::TJump jump = JumpOf(static_cast<int>(I) + 1);
  const int draw = TRand15::Draw(jump.Apply(start));
  constexpr double nominal = kKernels[M].Taps[I].Nominal;
  constexpr double inverse = 1 / kKernels[M].Divisor;
  if constexpr (DividesByPowerOfTwo(M)) {
    return (nominal + c.Jitter[draw]) * inverse;
  } else {
    constexpr std::size_t table = static_cast<std::size_t>(TableOf(M, static_cast<int>(I)));
    // The weight's bit pattern is the product's plus the steps between them.
    const double near = (nominal + c.Jitter[draw]) * inverse;
    return std::bit_cast<double>(std::bit_cast<int64_t>(near) +
                                 c.Steps[table * kJitterDraws + draw]);
  }
}

// A pixel's jittered weights, Stride apart: draw I of the pixel picks weight I from its table,
// the draws taken from the state in one step each; the remainder is the total less their sum,
// added up in draw order.
template <int M, int Stride, std::size_t... I>
[[gnu::always_inline]] inline void DrawWeights(const TRowContext& c, double total, uint32_t& state,
                                               double* w, std::index_sequence<I...>) {
  const uint32_t start = state;
  ((w[I * Stride] = DrawWeight<M, I>(c, start)), ...);
  state = JumpOf(sizeof...(I)).Apply(start);
  double sum = 0;
  ((sum += w[I * Stride]), ...);
  const double rest = total - sum;
  // Whether the remainder falls below 0 cannot be foreseen: no branch on it.
  w[sizeof...(I) * Stride] = c.BoundK ? ZeroIfNegative(rest) : rest;
}

// The jittered weights of the next count pixels of a lane, in the order it visits them, in
// blocks of JITTER_LANES pixels (jitter_weights.h). Their draws depend on nothing but the
// generator, so they are had ahead of the error chain: by the vector unit where it can, else
// from the tables, where the processor can overlap the look-ups of many pixels.
template <int M>
void FillWeights(const TRowContext& c, uint32_t& state, double* w, int count) {
  if (c.Vector) {
    c.Vector->Fill(state, w, count);
    return;
  }
  constexpr TKernel K = kKernels[M];
  for (int i = 0; i < count; ++i)
    DrawWeights<M, JITTER_LANES>(c, K.Total, state,
                                 w + (i / JITTER_LANES) * JITTER_LANES * K.NTaps + i % JITTER_LANES,
                                 std::make_index_sequence<K.NTaps - 1>());
}

template <int Dir>
[[gnu::always_inline]] inline void StartLane(TLane& l, int n) {
  const int p = Dir > 0 ? 0 : n - 1;
  l.Acc0 = l.E0[p];
  l.Acc1 = l.E0[p + Dir];
  l.Acc2 = l.E0[p + 2 * Dir];
}

// Pixel p of a row travelling in direction Dir. Every error cell receives its contributions in
// the order of the pixels, as the plain array formulation adds them, so the sums are the same
// to the last bit.
// With Ahead the jittered weights come from the lane's chunk of Chunk pixels (rows worked in
// groups, whose interleaved error chains leave the processor room for the look-ups; a single
// row's chain takes small chunks, which overlap it), or with Chunk 0 from the whole row's,
// drawn by another thread; else they are drawn pixel by pixel, overlapping the one chain of a
// single row.
// Blend picks by blendvpd (CanBlend).
template <int M, int Dir, bool Jitter, bool Ahead = true, int Chunk = kWeightChunk,
          bool Blend = false>
[[gnu::always_inline]] inline void Step(const TRowContext& c, TLane& l, int p) {
  constexpr TKernel K = kKernels[M];
  // Blocked weights lie JITTER_LANES apart, the others side by side.
  constexpr int Stride = Jitter && Ahead ? JITTER_LANES : 1;
  const double* w = c.Fixed.data();
  double drawn[K.NTaps];
  if constexpr (Jitter && !Ahead) {
    DrawWeights<M, 1>(c, K.Total, l.State, drawn, std::make_index_sequence<K.NTaps - 1>());
    w = drawn;
  } else if constexpr (Jitter) {
    const int visit = Dir > 0 ? p : c.Width - 1 - p;
    int slot = visit;
    if constexpr (Chunk > 0) {
      slot = visit & (Chunk - 1);
      if (slot == 0) {
        // Through a copy: the lane's address must not escape, or its errors leave the
        // registers.
        uint32_t state = l.State;
        FillWeights<M>(c, state, l.Weights, std::min(Chunk, c.Width - visit));
        l.State = state;
      }
    }
    w = l.Weights + (slot / JITTER_LANES) * JITTER_LANES * K.NTaps + slot % JITTER_LANES;
  }

  const double s = l.Acc0 + c.Level[l.Row[p]];
  // No branch on the decision, which a processor cannot foresee. The next pixel waits on the
  // first tap's share: it is picked from the products for both outcomes, so the decision need
  // not come before the multiplication.
  const double e = s - PickIfNotLessBy<Blend>(s, c.Threshold, 255.0, 0.0);
  const double firstShare = PickIfNotLessBy<Blend>(s, c.Threshold, (s - 255.0) * w[0], s * w[0]);
  l.Row[p] = s >= c.Threshold ? 255 : 0;

  double next1 = l.Acc1, next2 = l.Acc2;
  SpreadAll<M, Dir, Stride>(e, firstShare, w, p, next1, next2, l.E1, l.E2,
                            std::make_index_sequence<K.NTaps>());
  l.Acc0 = next1;
  l.Acc1 = next2;
  l.Acc2 = l.E0[p + 3 * Dir];
}

template <int M, int Dir, bool Jitter, bool Blend>
void DiffuseRow(const TRowContext& shared, TLane* lanes) {
  // Local copies, which the row's byte stores cannot be taken to change.
  const TRowContext c = shared;
  TLane l = lanes[0];
  const int n = c.Width;
  StartLane<Dir>(l, n);
  if (Jitter && c.Vector) {
    // The vector unit's weights are cheap enough to have ahead even for one row, a block of
    // pixels at a time: larger chunks would not overlap the row's one error chain.
    alignas(64) double weights[JITTER_LANES * kMaxTaps];
    l.Weights = weights;
    if constexpr (Dir > 0) {
      for (int p = 0; p < n; ++p) Step<M, 1, Jitter, true, JITTER_LANES, Blend>(c, l, p);
    } else {
      for (int p = n - 1; p >= 0; --p) Step<M, -1, Jitter, true, JITTER_LANES, Blend>(c, l, p);
    }
  } else if constexpr (Dir > 0) {
    for (int p = 0; p < n; ++p) Step<M, 1, Jitter, false, kWeightChunk, Blend>(c, l, p);
  } else {
    for (int p = n - 1; p >= 0; --p) Step<M, -1, Jitter, false, kWeightChunk, Blend>(c, l, p);
  }
  lanes[0].State = l.State;
}

// A row whose jittered weights were drawn ahead, all of them, into the lane's weights.
template <int M, int Dir, bool Blend>
void DiffuseRowDrawn(const TRowContext& shared, TLane* lanes) {
  const TRowContext c = shared;
  TLane l = lanes[0];
  const int n = c.Width;
  StartLane<Dir>(l, n);
  if constexpr (Dir > 0) {
    for (int p = 0; p < n; ++p) Step<M, 1, true, true, 0, Blend>(c, l, p);
  } else {
    for (int p = n - 1; p >= 0; --p) Step<M, -1, true, true, 0, Blend>(c, l, p);
  }
}

// A row may start a pixel once the row before has passed every pixel that feeds the error
// cells it reads (its own three ahead, and the kernels reach three columns back).
constexpr int kLag = 8;

template <int M, bool Jitter, std::size_t... I>
[[gnu::always_inline]] inline void StepLanes(const TRowContext& c, TLane* l, int t,
                                             std::index_sequence<I...>) {
  (Step<M, 1, Jitter>(c, l[I], t - static_cast<int>(I) * kLag), ...);
}

// The same where some lanes have not started or are done; a lane takes its first errors only
// when it starts, after the row before has filled them.
template <int M, bool Jitter, int Chunk>
[[gnu::always_inline]] inline void StepLaneAtEnds(const TRowContext& c, TLane& l, int q) {
  if (q == 0) StartLane<1>(l, c.Width);
  if (q >= 0 && q < c.Width) Step<M, 1, Jitter, true, Chunk>(c, l, q);
}

template <int M, bool Jitter, int Chunk, std::size_t... I>
[[gnu::always_inline]] inline void StepLanesAtEnds(const TRowContext& c, TLane* l, int t,
                                                   std::index_sequence<I...>) {
  (StepLaneAtEnds<M, Jitter, Chunk>(c, l[I], t - static_cast<int>(I) * kLag), ...);
}

}  // namespace diffusion
