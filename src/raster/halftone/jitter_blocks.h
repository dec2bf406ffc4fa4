#pragma once
// The vector arithmetic that turns the generator's draws into jittered kernel weights, a block
// of four pixels at a time: one formulation for the filler of whole rows (jitter_weights.cpp)
// and for a row's error chain that draws its own weights as it goes.

#include <cstdint>

#include "raster/halftone/jitter_weights.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VORBLEN_JITTER_VECTOR 1
#define VORBLEN_AVX2_FMA __attribute__((target("avx2,fma")))

namespace jitter {

using TData = TJitterWeights::TData;

struct TConstants {
  __m256d KRadius, SpanInverse, Divisor, Inverse;
};

VORBLEN_AVX2_FMA inline TConstants ConstantsOf(const TData& d) {
  return {_mm256_set1_pd(d.WeightKRadius), _mm256_set1_pd(1.0 / 32767), _mm256_set1_pd(d.Divisor),
          _mm256_set1_pd(d.Inverse)};
}

// a / b correctly rounded, from y, the reciprocal of b correctly rounded: the product a x y
// lies within one step of the last bit of the quotient, its remainder a - b x (a x y) is exact
// in a fused multiply-add, and one correction with it rounds to the quotient.
VORBLEN_AVX2_FMA inline __m256d Divide(__m256d a, __m256d b, __m256d y) {
  const __m256d q = _mm256_mul_pd(a, y);
  const __m256d r = _mm256_fnmadd_pd(q, b, a);
  return _mm256_fmadd_pd(r, y, q);
}

// r = p / 32767 correctly rounded, from u = p / 32768 (exact, a power of two): the quotient is
// u + u / 32767, and u + u x (1 / 32767) in one fused step, with the reciprocal rounded to 2^-60
// of itself, lies within 2^-22 of a step of the last bit from it. A quotient by 32767 of a
// double lies at least 1 / 65534 of a step from any point halfway between two doubles, so both
// round to the same double.
VORBLEN_AVX2_FMA inline __m256d DivideBySpan(__m256d u, const TConstants& c) {
  return _mm256_fmadd_pd(u, c.SpanInverse, u);
}

// (nominal + r) / divisor for four draws, given as centred = draw x 2 - 32766:
// r = centred x radius / 32767; the radius comes divided by 32768 (TData), which scales the
// product without a rounding. With Exact the divisor, a power of two, scales every value of the
// formula without a rounding too, so the radius and the nominal come divided by it as well and
// their sum is the weight.
template <bool Exact>
VORBLEN_AVX2_FMA inline __m256d WeightOf(__m128i centred, __m256d nominal, const TConstants& c) {
  const __m256d scaled = _mm256_mul_pd(_mm256_cvtepi32_pd(centred), c.KRadius);
  const __m256d r = DivideBySpan(scaled, c);
  const __m256d a = _mm256_add_pd(nominal, r);
  if constexpr (Exact)
    return a;
  else
    return Divide(a, c.Divisor, c.Inverse);
}

// draw x 2 - 32766 from the states of four draws: draw x 2 is bits 16..30 of a state one place
// lower.
VORBLEN_AVX2_FMA inline __m128i CentredOf(__m128i state) {
  return _mm_sub_epi32(_mm_and_si128(_mm_srli_epi32(state, 15), _mm_set1_epi32(0xFFFE)),
                       _mm_set1_epi32(32766));
}

// The weights of a row's pixels block after block, in the order they are visited, from the
// generator's state before the first: the four pixels of a block draw side by side, each from
// its own state.
class TBlockDraws {
 public:
  VORBLEN_AVX2_FMA TBlockDraws(const TData& d, uint32_t state)
      : D(d),
        C(ConstantsOf(d)),
        Total(_mm256_set1_pd(d.Total)),
        BlockMul(_mm_set1_epi32(static_cast<int>(d.BlockMul))),
        BlockAdd(_mm_set1_epi32(static_cast<int>(d.BlockAdd))),
        Starts(_mm_add_epi32(
            _mm_mullo_epi32(_mm_set1_epi32(static_cast<int>(state)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(d.LaneMul.data()))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(d.LaneAdd.data())))) {}

  // The next block's weights: tap i of its k-th pixel at w[4 i + k] (w aligned to 32 bytes),
  // Drawn of them drawn and the remainder after them.
  template <bool Exact, int Drawn>
  VORBLEN_AVX2_FMA void Next(double* w) {
    __m256d sum = _mm256_setzero_pd();
#pragma GCC unroll 12
    for (int i = 0; i < Drawn; ++i) Draw<Exact>(i, w, sum);
    Finish<Drawn>(w, sum);
  }

  // Drawn weight i of the next block, added to the sum of those before it: a block's weights
  // are had draw by draw where the caller has room for them between other work.
  template <bool Exact>
  VORBLEN_AVX2_FMA void Draw(int i, double* w, __m256d& sum) const {
    const auto* mul = reinterpret_cast<const __m128i*>(D.BlockDrawMul[i]);
    const auto* add = reinterpret_cast<const __m128i*>(D.BlockDrawAdd[i]);
    const __m128i s =
        _mm_add_epi32(_mm_mullo_epi32(Starts, _mm_load_si128(mul)), _mm_load_si128(add));
    const __m256d weight = WeightOf<Exact>(CentredOf(s), _mm256_load_pd(D.BlockNominal[i]), C);
    _mm256_store_pd(w + JITTER_LANES * i, weight);
    sum = _mm256_add_pd(sum, weight);
  }

  // After the Drawn weights of the next block and their sum: the remainder, and the generator
  // steps to the block after.
  template <int Drawn>
  VORBLEN_AVX2_FMA void Finish(double* w, __m256d sum) {
    __m256d rest = _mm256_sub_pd(Total, sum);
    if (D.BoundK)
      rest = _mm256_andnot_pd(_mm256_cmp_pd(rest, _mm256_setzero_pd(), _CMP_LT_OQ), rest);
    _mm256_store_pd(w + JITTER_LANES * Drawn, rest);
    Last = Starts;
    Starts = _mm_add_epi32(_mm_mullo_epi32(Starts, BlockMul), BlockAdd);
  }

  // The state after the k-th pixel (counted from 1) of the block drawn last.
  VORBLEN_AVX2_FMA uint32_t StateAfter(int k) const {
    alignas(16) uint32_t lane[JITTER_LANES];
    _mm_store_si128(reinterpret_cast<__m128i*>(lane), Last);
    return lane[k - 1] * D.PixelMul + D.PixelAdd;
  }

 private:
  const TData& D;
  TConstants C;
  __m256d Total;
  __m128i BlockMul, BlockAdd;
  __m128i Starts;
  __m128i Last = _mm_setzero_si128();
};

}  // namespace jitter
#endif
