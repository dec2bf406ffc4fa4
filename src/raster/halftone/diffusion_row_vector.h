#pragma once
// A single row of jittered error diffusion, in either direction, that draws its weights with the
// vector unit as it goes. A row worked alone is one error chain: every pixel waits on the
// pixel before, and the processor has room beside the chain for the next block's draws, which
// depend on nothing but the generator. The errors a pixel carries to the next two pixels stay
// in registers; the cells of the rows below take their shares a block at a time
// (diffusion_row_cells.h).

#include <cstddef>
#include <cstdint>
#include <utility>

#include "raster/halftone/diffusion_kernels.h"
#include "raster/halftone/diffusion_row_cells.h"
#include "raster/halftone/diffusion_step.h"
#include "raster/halftone/jitter_blocks.h"

namespace diffusion {

#if defined(VORBLEN_JITTER_VECTOR)

// A row in progress: the errors carried for the current pixel and the next two, and the cells
// of the error rows below. The errors carried are kept in the low lane of vector registers, the
// high lane 0, so that the chain from one pixel to the next takes no steps beside its
// arithmetic.
template <int M, int Dir>
struct TRowChain {
  VORBLEN_AVX2_FMA explicit TRowChain(double* nowhere) : E1(nowhere), E2(nowhere) {}
  __m128d Acc0 = _mm_setzero_pd(), Acc1 = _mm_setzero_pd(), Acc2 = _mm_setzero_pd();
  TBlockCells<M, 1, Dir> E1;
  TBlockCells<M, 2, Dir> E2;
};

// Pixel p, its weights w[4 i] for tap i, and the errors it carries to the next two pixels. The
// same values as Step to the last bit: the error is s less 255 for a dot and s itself (s - 0)
// for none. Its shares for the rows below are the block's (TBlockCells). Returns the error.
template <int M, int Dir>
VORBLEN_AVX2_FMA inline __m128d StepChain(const TRowContext& c, TRowChain<M, Dir>& r, uint8_t* row,
                                          const double* e0, const double* w, int p) {
  constexpr TKernel K = kKernels[M];
  static_assert(K.Taps[0].Row == 0 && K.Taps[0].Col == 1, "the first tap adds to the next pixel");
  static_assert(K.Taps[1].Row != 0 || K.Taps[1].Col == 2, "the second tap, if in the row, next");
  static_assert(TRowTaps<M, 0>::Count == (K.Taps[1].Row == 0 ? 2 : 1),
                "no other tap adds to this row");
  // Every value takes its high lane from a value whose high lane is 0.
  const __m128d s = _mm_add_sd(r.Acc0, _mm_load_sd(&c.Level[row[p]]));
  // No branch on the decision, which a processor cannot foresee.
  const __m128d dot = _mm_cmple_sd(_mm_set_sd(c.Threshold), s);
  const __m128d e = _mm_blendv_pd(s, _mm_sub_sd(s, _mm_set_sd(255.0)), dot);
  // The next pixel's error first: the processor issues the oldest of the operations that are
  // ready, and the other shares would otherwise take the multipliers ahead of it.
  r.Acc0 = _mm_add_sd(r.Acc1, _mm_mul_sd(e, _mm_load_sd(w)));
  row[p] = static_cast<uint8_t>(_mm_cvtsi128_si32(_mm_castpd_si128(dot)));
  if constexpr (K.Taps[1].Row == 0)
    r.Acc1 = _mm_add_sd(r.Acc2, _mm_mul_sd(e, _mm_load_sd(w + JITTER_LANES)));
  else
    r.Acc1 = r.Acc2;
  r.Acc2 = _mm_load_sd(e0 + p + 3 * Dir);
  return e;
}

// The draws of the next block that come after the k-th pixel of this one. Drawn all at once,
// a block's draws filled the processor's window of operations in flight and held the chain's
// next steps out of it; a share after each pixel leaves the chain room and finds free units
// beside it, and the pixel's steps, older, go first where both could.
template <bool Exact, int Drawn, int Pixel>
VORBLEN_AVX2_FMA inline void DrawShare(jitter::TBlockDraws& draws, double* next, __m256d& sum) {
  constexpr int From = Pixel * Drawn / JITTER_LANES, To = (Pixel + 1) * Drawn / JITTER_LANES;
#pragma GCC unroll 12
  for (int i = From; i < To; ++i) draws.Draw<Exact>(i, next, sum);
  if constexpr (Pixel + 1 == JITTER_LANES) draws.Finish<Drawn>(next, sum);
}

// The four errors of a block, the k-th pixel's in lane k.
VORBLEN_AVX2_FMA inline __m256d BlockOf(__m128d e0, __m128d e1, __m128d e2, __m128d e3) {
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_unpacklo_pd(e0, e1)),
                              _mm_unpacklo_pd(e2, e3), 1);
}

// The block's pixels, a share of the next block's draws after each; returns their errors.
template <int M, int Dir, bool Exact>
VORBLEN_AVX2_FMA inline __m256d StepBlock(const TRowContext& c, TRowChain<M, Dir>& r, uint8_t* row,
                                          const double* e0, const double* w, int p,
                                          jitter::TBlockDraws& draws, double* next) {
  constexpr int Drawn = kKernels[M].NTaps - 1;
  __m256d sum = _mm256_setzero_pd();
  const __m128d a = StepChain<M, Dir>(c, r, row, e0, w, p);
  DrawShare<Exact, Drawn, 0>(draws, next, sum);
  const __m128d b = StepChain<M, Dir>(c, r, row, e0, w + 1, p + Dir);
  DrawShare<Exact, Drawn, 1>(draws, next, sum);
  const __m128d d = StepChain<M, Dir>(c, r, row, e0, w + 2, p + 2 * Dir);
  DrawShare<Exact, Drawn, 2>(draws, next, sum);
  const __m128d f = StepChain<M, Dir>(c, r, row, e0, w + 3, p + 3 * Dir);
  DrawShare<Exact, Drawn, 3>(draws, next, sum);
  return BlockOf(a, b, d, f);
}

// The lane's row in direction Dir, its weights drawn from the lane's state (which is left as
// it stands: the caller steps the generator by whole rows).
template <int M, int Dir, bool Exact>
VORBLEN_AVX2_FMA void DiffuseRowDrawing(const TRowContext& shared, TLane* lanes) {
  static_assert(JITTER_LANES == 4, "a block is four pixels");
  // Local copies, which the row's byte stores cannot be taken to change.
  const TRowContext c = shared;
  const TLane l = lanes[0];
  constexpr TKernel K = kKernels[M];
  const int n = c.Width;
  jitter::TBlockDraws draws(c.Vector->Setup(), l.State);
  // Two blocks' weights: the next block's are drawn while this block's are read.
  alignas(32) double w[2][JITTER_LANES * kMaxTaps];
  alignas(32) double nowhere[JITTER_LANES];
  TRowChain<M, Dir> r(nowhere);
  int p = Dir > 0 ? 0 : n - 1;
  r.Acc0 = _mm_load_sd(l.E0 + p);
  r.Acc1 = _mm_load_sd(l.E0 + p + Dir);
  r.Acc2 = _mm_load_sd(l.E0 + p + 2 * Dir);
  const int blocks = n / JITTER_LANES;
  draws.Next<Exact, K.NTaps - 1>(w[0]);
  for (int b = 0; b < blocks; ++b, p += Dir * JITTER_LANES) {
    // The pixels read their weights from memory, an operand of the multiplication each, rather
    // than the compiler's taking the blocks apart in registers, which costs steps a weight.
    asm("" : : "r"(w) : "memory");
    // Its steps draw the next block's weights (or those of the pixels after the last whole
    // block, or of none), which then have a block's chain to be done in.
    const double* at = w[b % 2];
    const __m256d e = StepBlock<M, Dir, Exact>(c, r, l.Row, l.E0, at, p, draws, w[(b + 1) % 2]);
    r.E1.Add(l.E1, p, e, at);
    r.E2.Add(l.E2, p, e, at);
  }
  if (n % JITTER_LANES != 0) {
    // The pixels after the last whole block, the errors of those beyond the row 0.
    const double* at = w[blocks % 2];
    __m128d e[JITTER_LANES];
    for (int k = 0; k < JITTER_LANES; ++k)
      e[k] = k < n % JITTER_LANES ? StepChain<M, Dir>(c, r, l.Row, l.E0, at + k, p + Dir * k)
                                  : _mm_setzero_pd();
    const __m256d last = BlockOf(e[0], e[1], e[2], e[3]);
    r.E1.Add(l.E1, p, last, at);
    r.E2.Add(l.E2, p, last, at);
  }
  r.E1.Finish();
  r.E2.Finish();
}

#endif

}  // namespace diffusion
