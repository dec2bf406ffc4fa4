#pragma once
// A single row of jittered error diffusion, in either direction, that draws its weights with the
// vector unit as it goes. A row worked alone is one error chain: every pixel waits on the
// pixel before, and the processor has room beside the chain for the next block's draws, which
// depend on nothing but the generator. The error cells a pixel adds to are held in registers
// while pixels reach them, as the lanes' windows do (diffusion_lanes.h).

#include <cstddef>
#include <cstdint>
#include <utility>

#include "raster/halftone/diffusion_kernels.h"
#include "raster/halftone/diffusion_lanes.h"
#include "raster/halftone/diffusion_step.h"
#include "raster/halftone/jitter_blocks.h"

namespace diffusion {

#if defined(VORBLEN_JITTER_VECTOR)

// The cells of error row Row that pixel p adds to, columns p + Dir x (Least .. Greatest):
// Cell[k] is column p + Dir x (Least + k). A cell is read when the first pixel reaches it and
// written when the last has passed it, and in between it receives every pixel's share in the
// order of the pixels, as the cells in memory would.
template <int M, int Row, int Dir>
struct TRowWindow {
  static constexpr int Least = ColumnBound(M, Row, false);
  static constexpr int Greatest = ColumnBound(M, Row, true);
  static constexpr int Size = Row < kKernels[M].Rows ? Greatest - Least + 1 : 0;
  double Cell[Size > 0 ? Size : 1];

  // Before the row's first pixel p: the cells up to the last one the pixel reaches.
  VORBLEN_AVX2_FMA void Load(const double* row, int p) {
    if constexpr (Size > 0) LoadCells(row, p, std::make_index_sequence<Size>());
  }
  // After pixel p: the first cell is done, the others move down, and the cell the next pixel
  // reaches last comes in. A cell of error row 1 may hold what the row before added (a kernel
  // of three rows); no row has added to a cell of error row 2 before.
  VORBLEN_AVX2_FMA void Move(double* row, int p) {
    if constexpr (Size > 0) {
      row[p + Dir * Least] = Cell[0];
      Shift(std::make_index_sequence<Size - 1>());
      Cell[Size - 1] = Row == 1 ? row[p + Dir * (Greatest + 1)] : 0.0;
    }
  }
  // After the row's last pixel p: the cells some pixel added to.
  VORBLEN_AVX2_FMA void Store(double* row, int p) const {
    if constexpr (Size > 1) StoreCells(row, p, std::make_index_sequence<Size - 1>());
  }

 private:
  template <std::size_t... K>
  VORBLEN_AVX2_FMA void LoadCells(const double* row, int p, std::index_sequence<K...>) {
    ((Cell[K] = Row == 1 || K + 1 < Size ? row[p + Dir * (Least + static_cast<int>(K))] : 0.0),
     ...);
  }
  template <std::size_t... K>
  VORBLEN_AVX2_FMA void StoreCells(double* row, int p, std::index_sequence<K...>) const {
    ((row[p + Dir * (Least + static_cast<int>(K) + 1)] = Cell[K]), ...);
  }
  template <std::size_t... K>
  VORBLEN_AVX2_FMA void Shift(std::index_sequence<K...>) {
    ((Cell[K] = Cell[K + 1]), ...);
  }
};

// A row in progress: the errors carried for the current pixel and the next two, and the
// windows of the error rows below. The errors carried are kept in the low lane of vector
// registers, the high lane 0, so that the chain from one pixel to the next takes no steps
// beside its arithmetic.
template <int M, int Dir>
struct TRowChain {
  __m128d Acc0 = _mm_setzero_pd(), Acc1 = _mm_setzero_pd(), Acc2 = _mm_setzero_pd();
  TRowWindow<M, 1, Dir> E1;
  TRowWindow<M, 2, Dir> E2;
};

// Tap I (after the first, which always goes to the next pixel) of pixel p: e times its weight
// added to its target, as Spread.
template <int M, int Dir, std::size_t I>
VORBLEN_AVX2_FMA inline void SpreadTap(TRowChain<M, Dir>& r, __m128d e, const double* w,
                                       __m128d& next2) {
  constexpr TTap tap = kKernels[M].Taps[I];
  static_assert(tap.Row != 0 || tap.Col == 2, "only the first tap adds to the next pixel");
  const double add = _mm_cvtsd_f64(e) * w[I * JITTER_LANES];
  if constexpr (tap.Row == 0)
    next2 = _mm_add_sd(next2, _mm_mul_sd(e, _mm_load_sd(w + I * JITTER_LANES)));
  else if constexpr (tap.Row == 1)
    r.E1.Cell[tap.Col - TRowWindow<M, 1, Dir>::Least] += add;
  else
    r.E2.Cell[tap.Col - TRowWindow<M, 2, Dir>::Least] += add;
}

template <int M, int Dir, std::size_t... I>
VORBLEN_AVX2_FMA inline void SpreadTaps(TRowChain<M, Dir>& r, __m128d e, const double* w,
                                        __m128d& next2, std::index_sequence<0, I...>) {
  (SpreadTap<M, Dir, I>(r, e, w, next2), ...);
}

// Pixel p, its weights w[4 i] for tap i. The same values as Step to the last bit: the error is
// s less 255 for a dot and s itself (s - 0) for none, and the first tap's share is the error
// times its weight, which Step picks from the two products.
template <int M, int Dir>
VORBLEN_AVX2_FMA inline void StepChain(const TRowContext& c, TRowChain<M, Dir>& r, uint8_t* row,
                                       const double* e0, double* e1, double* e2, const double* w,
                                       int p) {
  static_assert(kKernels[M].Taps[0].Row == 0 && kKernels[M].Taps[0].Col == 1,
                "the first tap adds to the next pixel");
  // Every value takes its high lane from a value whose high lane is 0.
  const __m128d s = _mm_add_sd(r.Acc0, _mm_load_sd(&c.Level[row[p]]));
  // No branch on the decision, which a processor cannot foresee.
  const __m128d dot = _mm_cmple_sd(_mm_set_sd(c.Threshold), s);
  const __m128d e = _mm_blendv_pd(s, _mm_sub_sd(s, _mm_set_sd(255.0)), dot);
  // The next pixel's error first: the processor issues the oldest of the operations that are
  // ready, and this pixel's taps would otherwise take the multipliers ahead of it.
  const __m128d next1 = _mm_add_sd(r.Acc1, _mm_mul_sd(e, _mm_load_sd(w)));
  row[p] = static_cast<uint8_t>(_mm_cvtsi128_si32(_mm_castpd_si128(dot)));
  __m128d next2 = r.Acc2;
  SpreadTaps<M, Dir>(r, e, w, next2, std::make_index_sequence<kKernels[M].NTaps>());
  r.Acc0 = next1;
  r.Acc1 = next2;
  r.Acc2 = _mm_load_sd(e0 + p + 3 * Dir);
  r.E1.Move(e1, p);
  r.E2.Move(e2, p);
}

// The draws of the next block that come before the k-th pixel of this one. Drawn all at once,
// a block's draws filled the processor's window of operations in flight and held the chain's
// next steps out of it; a share before each pixel leaves the chain room and finds free units
// beside it.
template <bool Exact, int Drawn, int Pixel>
VORBLEN_AVX2_FMA inline void DrawShare(jitter::TBlockDraws& draws, double* next, __m256d& sum) {
  constexpr int From = Pixel * Drawn / JITTER_LANES, To = (Pixel + 1) * Drawn / JITTER_LANES;
#pragma GCC unroll 12
  for (int i = From; i < To; ++i) draws.Draw<Exact>(i, next, sum);
  if constexpr (Pixel + 1 == JITTER_LANES) draws.Finish<Drawn>(next, sum);
}

template <int M, int Dir, bool Exact, std::size_t... K>
VORBLEN_AVX2_FMA inline void StepBlock(const TRowContext& c, TRowChain<M, Dir>& r, uint8_t* row,
                                       const double* e0, double* e1, double* e2, const double* w,
                                       int p, jitter::TBlockDraws& draws, double* next,
                                       std::index_sequence<K...>) {
  __m256d sum = _mm256_setzero_pd();
  ((DrawShare<Exact, kKernels[M].NTaps - 1, static_cast<int>(K)>(draws, next, sum),
    StepChain<M, Dir>(c, r, row, e0, e1, e2, w + K, p + Dir * static_cast<int>(K))),
   ...);
}

// The lane's row in direction Dir, its weights drawn from the lane's state (which is left as
// it stands: the caller steps the generator by whole rows).
template <int M, int Dir, bool Exact>
VORBLEN_AVX2_FMA void DiffuseRowDrawing(const TRowContext& shared, TLane* lanes) {
  // Local copies, which the row's byte stores cannot be taken to change.
  const TRowContext c = shared;
  const TLane l = lanes[0];
  constexpr TKernel K = kKernels[M];
  const int n = c.Width;
  jitter::TBlockDraws draws(c.Vector->Setup(), l.State);
  // Two blocks' weights: the next block's are drawn while this block's are read.
  alignas(32) double w[2][JITTER_LANES * kMaxTaps];
  TRowChain<M, Dir> r;
  int p = Dir > 0 ? 0 : n - 1;
  r.Acc0 = _mm_load_sd(l.E0 + p);
  r.Acc1 = _mm_load_sd(l.E0 + p + Dir);
  r.Acc2 = _mm_load_sd(l.E0 + p + 2 * Dir);
  r.E1.Load(l.E1, p);
  r.E2.Load(l.E2, p);
  const int blocks = n / JITTER_LANES;
  draws.Next<Exact, K.NTaps - 1>(w[0]);
  for (int b = 0; b < blocks; ++b, p += Dir * JITTER_LANES) {
    // The pixels read their weights from memory, an operand of the multiplication each, rather
    // than the compiler's taking the blocks apart in registers, which costs steps a weight.
    asm("" : : "r"(w) : "memory");
    // Its steps draw the next block's weights (or those of the pixels after the last whole
    // block, or of none), which then have a block's chain to be done in.
    StepBlock<M, Dir, Exact>(c, r, l.Row, l.E0, l.E1, l.E2, w[b % 2], p, draws, w[(b + 1) % 2],
                             std::make_index_sequence<JITTER_LANES>());
  }
  for (int k = 0; k < n % JITTER_LANES; ++k, p += Dir)
    StepChain<M, Dir>(c, r, l.Row, l.E0, l.E1, l.E2, w[blocks % 2] + k, p);
  r.E1.Store(l.E1, p - Dir);
  r.E2.Store(l.E2, p - Dir);
}

#endif

}  // namespace diffusion
