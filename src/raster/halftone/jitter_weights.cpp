/*
 * Weights are had by jumping: each lane multiplies and adds its way straight from a known
 * generator state to the draw it needs, so no draw waits on the one before. The constructor
 * prepares those jumps and the scaled constants, then accepts the vector path only if it
 * reproduces the scalar formula bit for bit. Fill hands whole pairs of blocks to the eight-lane
 * code where there is one and the rest to the four-lane code, while FillRows works four rows side
 * by side. Neither asks whether the path is available, so the caller must have done so first.
 */
#include "raster/halftone/jitter_weights.h"

#include <array>
#include <bit>
#include <cstddef>
#include <utility>

#include "common/math/rand15.h"
#include "raster/halftone/jitter_blocks.h"

namespace {

#if defined(VORBLEN_JITTER_VECTOR)

// The target is set function by function, so the rest of the file still runs on processors without
// these instructions; a function so marked may be entered only after the matching processor check.
#define VORBLEN_AVX512 __attribute__((target("avx2,fma,avx512f")))

using jitter::ConstantsOf;
using jitter::TConstants;
using jitter::TData;
using jitter::WeightOf;

// Puts every draw from 0 to TRand15::MAX through WeightOf for each drawn tap and holds the result
// against the scalar formula; a single difference refuses the path.
template <bool Exact>
VORBLEN_AVX2_FMA bool MatchesDivision(const TData& d) {
  const TConstants c = ConstantsOf(d);
  for (int i = 0; i < d.Taps - 1; ++i) {
    const __m256d nominal = _mm256_load_pd(d.BlockNominal[i]);
    for (int x = 0; x <= TRand15::MAX; x += JITTER_LANES) {
      alignas(32) double got[JITTER_LANES];
      // The four lanes are draws x to x + 3 already centred: x = 0 gives -32766, -32764, -32762
      // and -32760, and the last draw, 32767, gives 32768.
      _mm256_store_pd(got, WeightOf<Exact>(_mm_setr_epi32(2 * x - 32766, 2 * x - 32764,
                                                          2 * x - 32762, 2 * x - 32760),
                                           nominal, c));
      for (int k = 0; k < JITTER_LANES; ++k) {
        // The reference uses the unscaled radius and nominal, and its order of operations is part
        // of the result: the product is rounded before the division by 32767.
        const double r = ((x + k) * 2 - 32766) * d.KRadius / 32767;
        const double want = (d.Nominal[i] + r) / d.Divisor;
        // Comparing bits also tells 0.0 from -0.0, which == would let pass.
        if (std::bit_cast<uint64_t>(got[k]) != std::bit_cast<uint64_t>(want)) return false;
      }
    }
  }
  return true;
}

// Drawn weights a pixel, known when built: the draws of a block unrolled.
template <bool Exact, int Drawn>
VORBLEN_AVX2_FMA void FillBlocks(const TData& d, uint32_t& state, double* w, int count) {
  jitter::TBlockDraws draws(d, state);
  // Whole blocks are written even when count ends inside one: count 5 writes 8 pixels. The state
  // then comes from StateAfter(5 - 1 x 4 = 1), so the three surplus pixels' draws do not advance
  // the generator.
  for (int v = 0; v < count; v += JITTER_LANES, w += JITTER_LANES * (Drawn + 1))
    draws.Next<Exact, Drawn>(w);
  // The state after the last block's last pixel that counts.
  if (count > 0) state = draws.StateAfter(count - (count - 1) / JITTER_LANES * JITTER_LANES);
}

// The rows' weights: the states of the four rows at a pixel and at the next share one vector,
// so the generator's steps are had eight draws at a time; each half becomes the weights of its
// pixel as in FillBlocks.
template <bool Exact, int Drawn>
VORBLEN_AVX2_FMA void FillRowBlocks(const TData& d, uint32_t* states, double* w, int count) {
  static_assert(JITTER_ROWS == JITTER_LANES, "a row's weights fill one vector");
  constexpr int taps = Drawn + 1;
  const TConstants c = ConstantsOf(d);
  const __m256d total = _mm256_set1_pd(d.Total);
  const __m128i rows = _mm_loadu_si128(reinterpret_cast<const __m128i*>(states));
  const __m128i next =
      _mm_add_epi32(_mm_mullo_epi32(rows, _mm_set1_epi32(static_cast<int>(d.PixelMul))),
                    _mm_set1_epi32(static_cast<int>(d.PixelAdd)));
  __m256i at = _mm256_inserti128_si256(_mm256_castsi128_si256(rows), next, 1);
  const __m256i twoMul = _mm256_set1_epi32(static_cast<int>(d.TwoPixelMul));
  const __m256i twoAdd = _mm256_set1_epi32(static_cast<int>(d.TwoPixelAdd));
  // Pixels go in pairs, so an odd count writes one pixel more than asked and w needs the room.
  // With count 3 the last pair has count - k = 1, and the states returned are those its surplus
  // pixel would have started from.
  for (int k = 0; k < count; k += 2, w += 2 * JITTER_ROWS * taps) {
    __m256d sum = _mm256_setzero_pd(), sumNext = _mm256_setzero_pd();
#pragma GCC unroll 12
    // Both sums grow in draw order, as in FillBlocks; another grouping could round differently and
    // change the remainder's last bit.
    for (int i = 0; i < Drawn; ++i) {
      const __m256i s = _mm256_add_epi32(
          _mm256_mullo_epi32(at, _mm256_set1_epi32(static_cast<int>(d.DrawMul[i]))),
          _mm256_set1_epi32(static_cast<int>(d.DrawAdd[i])));
      // draw x 2 - 32766, as CentredOf.
      const __m256i centred =
          _mm256_sub_epi32(_mm256_and_si256(_mm256_srli_epi32(s, 15), _mm256_set1_epi32(0xFFFE)),
                           _mm256_set1_epi32(32766));
      // One nominal fills all four lanes, so the copies laid out for a block's four pixels serve
      // four rows as well.
      const __m256d nominal = _mm256_load_pd(d.BlockNominal[i]);
      const __m256d weight = WeightOf<Exact>(_mm256_castsi256_si128(centred), nominal, c);
      const __m256d weightNext = WeightOf<Exact>(_mm256_extracti128_si256(centred, 1), nominal, c);
      _mm256_store_pd(w + JITTER_ROWS * i, weight);
      // The second pixel's weights lie taps vectors further on: with 3 taps, its weight 1 is at
      // w[16] to w[19].
      _mm256_store_pd(w + JITTER_ROWS * (taps + i), weightNext);
      sum = _mm256_add_pd(sum, weight);
      sumNext = _mm256_add_pd(sumNext, weightNext);
    }
    __m256d rest = _mm256_sub_pd(total, sum), restNext = _mm256_sub_pd(total, sumNext);
    // Only the remainder is bounded: a negative one becomes 0, and the drawn weights stay as they
    // are. The ordered comparison is false for a NaN, which therefore passes through.
    if (d.BoundK) {
      rest = _mm256_andnot_pd(_mm256_cmp_pd(rest, _mm256_setzero_pd(), _CMP_LT_OQ), rest);
      restNext =
          _mm256_andnot_pd(_mm256_cmp_pd(restNext, _mm256_setzero_pd(), _CMP_LT_OQ), restNext);
    }
    _mm256_store_pd(w + JITTER_ROWS * Drawn, rest);
    _mm256_store_pd(w + JITTER_ROWS * (taps + Drawn), restNext);
    // Both halves move on two pixels, the low one from k to k + 2 and the high one from k + 1 to k
    // + 3.
    const __m256i after = _mm256_add_epi32(_mm256_mullo_epi32(at, twoMul), twoAdd);
    if (count - k <= 2) {
      // The states after the last pixel that counts: the second of the pair, or the next pair's
      // first.
      const __m128i end =
          count - k == 1 ? _mm256_extracti128_si256(at, 1) : _mm256_castsi256_si128(after);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(states), end);
    }
    at = after;
  }
}

using TFillRowBlocks = void (*)(const TData&, uint32_t*, double*, int);

// Entry D is the filler for D drawn weights, so the table is indexed by Taps - 1, not by Taps.
template <bool Exact, std::size_t... D>
constexpr std::array<TFillRowBlocks, TJitterKernel::MAX_TAPS> FillRowBlocksByDrawn(
    std::index_sequence<D...>) {
  return {&FillRowBlocks<Exact, static_cast<int>(D)>...};
}

// By exact, then drawn weights a pixel.
constexpr std::array<std::array<TFillRowBlocks, TJitterKernel::MAX_TAPS>, 2> kFillRowBlocks = {
    FillRowBlocksByDrawn<false>(std::make_index_sequence<TJitterKernel::MAX_TAPS>()),
    FillRowBlocksByDrawn<true>(std::make_index_sequence<TJitterKernel::MAX_TAPS>())};

using TFillBlocks = void (*)(const TData&, uint32_t&, double*, int);

template <bool Exact, std::size_t... D>
constexpr std::array<TFillBlocks, TJitterKernel::MAX_TAPS> FillBlocksByDrawn(
    std::index_sequence<D...>) {
  return {&FillBlocks<Exact, static_cast<int>(D)>...};
}

// By exact, then drawn weights a pixel.
constexpr std::array<std::array<TFillBlocks, TJitterKernel::MAX_TAPS>, 2> kFillBlocks = {
    FillBlocksByDrawn<false>(std::make_index_sequence<TJitterKernel::MAX_TAPS>()),
    FillBlocksByDrawn<true>(std::make_index_sequence<TJitterKernel::MAX_TAPS>())};

// The same eight pixels at a time, two blocks, where the processor has the wider vector unit:
// the same operations on twice the lanes, so the same weights. It works the whole pairs of
// blocks of count and leaves the rest, with state, w and count moved past what it did.
struct TConstants8 {
  __m512d KRadius, SpanInverse, Divisor, Inverse;
};

// MatchesDivision tries only the four-lane WeightOf. Its verdict holds for the eight-lane code as
// long as Divide8 and WeightOf8 keep the same operations in the same order, so a change to one
// must be made in both.
VORBLEN_AVX512 inline __m512d Divide8(__m512d a, __m512d b, __m512d y) {
  const __m512d q = _mm512_mul_pd(a, y);
  const __m512d r = _mm512_fnmadd_pd(q, b, a);
  return _mm512_fmadd_pd(r, y, q);
}

// Takes the bare draw, unlike WeightOf, and centres it itself: 0 becomes -32766, 16383 becomes 0.
template <bool Exact>
VORBLEN_AVX512 inline __m512d WeightOf8(__m256i draw, __m512d nominal, const TConstants8& c) {
  const __m256i centred = _mm256_sub_epi32(_mm256_add_epi32(draw, draw), _mm256_set1_epi32(32766));
  const __m512d scaled = _mm512_mul_pd(_mm512_maskz_cvtepi32_pd(0xFF, centred), c.KRadius);
  const __m512d r = _mm512_fmadd_pd(scaled, c.SpanInverse, scaled);
  const __m512d a = _mm512_add_pd(nominal, r);
  if constexpr (Exact)
    return a;
  else
    return Divide8(a, c.Divisor, c.Inverse);
}

template <bool Exact>
VORBLEN_AVX512 void FillPairs(const TData& d, uint32_t& state, double*& w, int& count) {
  const TConstants8 c{_mm512_set1_pd(d.WeightKRadius), _mm512_set1_pd(1.0 / 32767),
                      _mm512_set1_pd(d.Divisor), _mm512_set1_pd(d.Inverse)};
  const int drawn = d.Taps - 1;
  const __m512d total = _mm512_set1_pd(d.Total);
  const __m256i drawMask = _mm256_set1_epi32(TRand15::MAX);
  const __m256i pairMul = _mm256_set1_epi32(static_cast<int>(d.PairMul));
  const __m256i pairAdd = _mm256_set1_epi32(static_cast<int>(d.PairAdd));
  // Lane k starts k pixels on from state: lanes 0 to 3 are the first block's pixels, lanes 4 to 7
  // the second's.
  __m256i starts = _mm256_add_epi32(
      _mm256_mullo_epi32(
          _mm256_set1_epi32(static_cast<int>(state)),
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d.PairLaneMul.data()))),
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d.PairLaneAdd.data())));
  // Rounded down to whole pairs of blocks: of 21 pixels 16 are done here and 5 are left to
  // FillBlocks.
  const int pixels = count / (2 * JITTER_LANES) * (2 * JITTER_LANES);
  const int block = JITTER_LANES * d.Taps;
  for (int v = 0; v < pixels; v += 2 * JITTER_LANES, w += 2 * block) {
    __m512d sum = _mm512_setzero_pd();
    for (int i = 0; i < drawn; ++i) {
      const __m256i s = _mm256_add_epi32(
          _mm256_mullo_epi32(starts, _mm256_set1_epi32(static_cast<int>(d.DrawMul[i]))),
          _mm256_set1_epi32(static_cast<int>(d.DrawAdd[i])));
      const __m256i draw = _mm256_and_si256(_mm256_srli_epi32(s, 16), drawMask);
      const __m512d weight = WeightOf8<Exact>(draw, _mm512_set1_pd(d.BlockNominal[i][0]), c);
      // The low half belongs to the first block and the high half to the second, which begins
      // block doubles later, so the layout is the one FillBlocks writes.
      _mm256_store_pd(w + JITTER_LANES * i, _mm512_maskz_extractf64x4_pd(0xF, weight, 0));
      _mm256_store_pd(w + block + JITTER_LANES * i, _mm512_maskz_extractf64x4_pd(0xF, weight, 1));
      sum = _mm512_add_pd(sum, weight);
    }
    __m512d rest = _mm512_sub_pd(total, sum);
    // Keeps the lanes that are not below zero, NaN included, and zeroes the others, matching the
    // four-lane bound.
    if (d.BoundK)
      rest = _mm512_maskz_mov_pd(_mm512_cmp_pd_mask(rest, _mm512_setzero_pd(), _CMP_NLT_UQ), rest);
    _mm256_store_pd(w + JITTER_LANES * drawn, _mm512_maskz_extractf64x4_pd(0xF, rest, 0));
    _mm256_store_pd(w + block + JITTER_LANES * drawn, _mm512_maskz_extractf64x4_pd(0xF, rest, 1));
    starts = _mm256_add_epi32(_mm256_mullo_epi32(starts, pairMul), pairAdd);
  }
  // The first lane holds the state of the first pixel not done.
  state = static_cast<uint32_t>(_mm256_cvtsi256_si32(starts));
  count -= pixels;
}

// AVX2 and FMA, which FillPairs needs too, are not asked about here; the constructor combines this
// answer with Available_, which already implies them.
bool HasWideVectorUnit() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
}

bool HasVectorUnit() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

#endif

}  // namespace

TJitterWeights::TJitterWeights(const TJitterKernel& kernel) {
  TData& d = Data;
  d.Taps = kernel.Taps;
  d.BoundK = kernel.BoundK;
  d.Total = kernel.Total;
  d.KRadius = kernel.KRadius;
  d.Divisor = kernel.Divisor;
  d.Inverse = 1 / kernel.Divisor;
  d.Nominal = kernel.Nominal;
  // Halving a power of two ends on exactly 1: 16 does, while 48 passes 1.5 and ends on 0.75. A
  // divisor below 1, even 0.5, is not halved and so goes the Divide way.
  double power = kernel.Divisor;
  while (power > 1) power /= 2;
  d.Exact = power == 1;
  // With radius 64 and divisor 16 this is 64 / 16 / 32768 = 2^-13. KRadius itself stays unscaled
  // for MatchesDivision to compare against.
  d.WeightKRadius = (d.Exact ? d.KRadius * d.Inverse : d.KRadius) / 32768;
  const int drawn = kernel.Taps - 1;
  for (int i = 0; i < drawn; ++i) {
    // Draw i is read after i + 1 steps, since the generator moves before each draw.
    const TRand15::TJump j = TRand15::JumpBy(static_cast<uint64_t>(i) + 1);
    d.DrawMul[i] = j.Mul;
    d.DrawAdd[i] = j.Add;
    for (int k = 0; k < JITTER_LANES; ++k) {
      d.BlockDrawMul[i][k] = j.Mul;
      d.BlockDrawAdd[i][k] = j.Add;
      d.BlockNominal[i][k] = d.Exact ? kernel.Nominal[i] * d.Inverse : kernel.Nominal[i];
    }
  }
  for (int k = 0; k < JITTER_LANES; ++k) {
    // With 3 drawn weights a pixel, the lanes start 0, 3, 6 and 9 steps on; the remainder takes no
    // draw.
    const TRand15::TJump j = TRand15::JumpBy(static_cast<uint64_t>(k) * drawn);
    d.LaneMul[k] = j.Mul;
    d.LaneAdd[k] = j.Add;
  }
  const TRand15::TJump block = TRand15::JumpBy(static_cast<uint64_t>(JITTER_LANES) * drawn);
  const TRand15::TJump pixel = TRand15::JumpBy(static_cast<uint64_t>(drawn));
  d.BlockMul = block.Mul;
  d.BlockAdd = block.Add;
  d.PixelMul = pixel.Mul;
  d.PixelAdd = pixel.Add;
  const TRand15::TJump twoPixels = TRand15::JumpBy(static_cast<uint64_t>(2) * drawn);
  d.TwoPixelMul = twoPixels.Mul;
  d.TwoPixelAdd = twoPixels.Add;
  for (int k = 0; k < 2 * JITTER_LANES; ++k) {
    const TRand15::TJump j = TRand15::JumpBy(static_cast<uint64_t>(k) * drawn);
    d.PairLaneMul[k] = j.Mul;
    d.PairLaneAdd[k] = j.Add;
  }
  const TRand15::TJump pair = TRand15::JumpBy(static_cast<uint64_t>(2 * JITTER_LANES) * drawn);
  d.PairMul = pair.Mul;
  d.PairAdd = pair.Add;
#if defined(VORBLEN_JITTER_VECTOR)
  // Comes after all of Data is filled, because the trial reads it, and asks for the vector unit
  // first, because the trial itself runs those instructions. A kernel without drawn weights stays
  // unavailable.
  if (drawn > 0 && drawn < TJitterKernel::MAX_TAPS && HasVectorUnit())
    Available_ = d.Exact ? MatchesDivision<true>(d) : MatchesDivision<false>(d);
  d.Wide = Available_ && HasWideVectorUnit();
#endif
}

// FillPairs moves state, w and count past its own pixels, so the call after it simply carries on
// from there. Built without the vector code, this does nothing.
void TJitterWeights::Fill(uint32_t& state, double* w, int count) const {
#if defined(VORBLEN_JITTER_VECTOR)
  // A single block is not worth setting the wider unit up for.
  if (Data.Wide && count >= 2 * JITTER_LANES) {
    if (Data.Exact)
      FillPairs<true>(Data, state, w, count);
    else
      FillPairs<false>(Data, state, w, count);
    if (count == 0) return;
  }
  kFillBlocks[Data.Exact ? 1 : 0][Data.Taps - 1](Data, state, w, count);
#else
  (void)state;
  (void)w;
  (void)count;
#endif
}

// Each row keeps its own generator state, so the four sequences do not mix; a count of 0 leaves
// the states unchanged.
void TJitterWeights::FillRows(std::array<uint32_t, JITTER_ROWS>& states, double* w,
                              int count) const {
#if defined(VORBLEN_JITTER_VECTOR)
  kFillRowBlocks[Data.Exact ? 1 : 0][Data.Taps - 1](Data, states.data(), w, count);
#else
  (void)states;
  (void)w;
  (void)count;
#endif
}
