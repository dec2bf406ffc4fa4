#pragma once
// The error cells of the rows below that a single row adds to, a block of four pixels at a time
// with the vector unit. A row worked alone is one error chain, and every operation a pixel adds
// beside it takes room the chain's next steps need in the processor's window: a block's shares
// for a tap are one multiplication of its four errors by their four weights, and a block's
// cells are read, added to and written as one vector.
//
// Cell j of a block (counted in the direction of travel) receives tap c's share from the pixel
// j - c places on, which may lie in the block before or the one after; it receives them in the
// order of the pixels, as the cells in memory would, so tap by tap from the greatest column to
// the least. A block's cells are done when the next block's errors are known.

#include <array>
#include <cstddef>
#include <utility>

#include "raster/halftone/diffusion_kernels.h"
#include "raster/halftone/jitter_blocks.h"

namespace diffusion {

#if defined(VORBLEN_JITTER_VECTOR)

// Lanes S .. S + 3 of the eight lanes of a followed by b.
template <int S>
VORBLEN_AVX2_FMA inline __m256d Join(__m256d a, __m256d b) {
  static_assert(S >= 0 && S <= JITTER_LANES, "a block's lanes");
  if constexpr (S == 0) {
    return a;
  } else if constexpr (S == JITTER_LANES) {
    return b;
  } else {
    const __m256d middle = _mm256_permute2f128_pd(a, b, 0x21);
    if constexpr (S == 1)
      return _mm256_shuffle_pd(a, middle, 0b0101);
    else if constexpr (S == 2)
      return middle;
    else
      return _mm256_shuffle_pd(middle, b, 0b0101);
  }
}

// The taps of a kernel into error row Row, by column from the greatest to the least.
template <int M, int Row>
struct TRowTaps {
  static constexpr int Count = [] {
    int n = 0;
    for (int i = 0; i < kKernels[M].NTaps; ++i) n += kKernels[M].Taps[i].Row == Row ? 1 : 0;
    return n;
  }();
  static constexpr std::array<int, kMaxTaps> Index = [] {
    std::array<int, kMaxTaps> index{};
    int n = 0;
    for (int i = 0; i < kKernels[M].NTaps; ++i)
      if (kKernels[M].Taps[i].Row == Row) index[n++] = i;
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        if (kKernels[M].Taps[index[b]].Col > kKernels[M].Taps[index[a]].Col)
          std::swap(index[a], index[b]);
    return index;
  }();
  static constexpr int Col(int t) { return kKernels[M].Taps[Index[t]].Col; }
};

// The cells of error row Row that a row in direction Dir adds to. Cells no pixel of the row
// reaches before the row's first block or beyond its last are padding, never read back: they
// are left as they are. A block's products from pixels beyond the row are of errors 0, and so
// add 0 to cells that are never -0 (every cell's sum starts from +0).
template <int M, int Row, int Dir>
class TBlockCells {
  using Taps = TRowTaps<M, Row>;
  static constexpr int Count = Taps::Count;

 public:
  // The cells of the block before the first go to nowhere, four cells of the caller's that no
  // one reads (not to this object's own, which then could not stay in registers).
  VORBLEN_AVX2_FMA explicit TBlockCells(double* nowhere) : Pending(nowhere) {}

  // Block b's errors e (lane k the k-th pixel visited) and their weights (tap i of pixel k at
  // w[4 i + k]), the block's first pixel at p: the cells of the block before are done, and
  // this block's receive the shares that can be had now.
  VORBLEN_AVX2_FMA void Add(double* cells, int p, __m256d e, const double* w) {
    if constexpr (Count > 0) {
      __m256d product[Count];
      Products(e, w, product, std::make_index_sequence<Count>());
      __m256d done = Partial;
      AddBefore(done, product, std::make_index_sequence<Count>());
      Store(Pending, done);
      __m256d cells4 = Row == 1 ? Load(cells, p) : _mm256_setzero_pd();
      AddFrom(cells4, product, std::make_index_sequence<Count>());
      Partial = cells4;
      for (int t = 0; t < Count; ++t) Before[t] = product[t];
      Pending = Dir > 0 ? cells + p : cells + p - (JITTER_LANES - 1);
    }
  }

  // After the row's last block: its cells are done, with no pixel after it.
  VORBLEN_AVX2_FMA void Finish() {
    if constexpr (Count > 0) {
      __m256d none[Count];
      for (int t = 0; t < Count; ++t) none[t] = _mm256_setzero_pd();
      __m256d done = Partial;
      AddBefore(done, none, std::make_index_sequence<Count>());
      Store(Pending, done);
    }
  }

 private:
  VORBLEN_AVX2_FMA static __m256d Load(const double* cells, int p) {
    if constexpr (Dir > 0)
      return _mm256_loadu_pd(cells + p);
    else
      return _mm256_permute4x64_pd(_mm256_loadu_pd(cells + p - (JITTER_LANES - 1)), 0x1B);
  }
  VORBLEN_AVX2_FMA static void Store(double* at, __m256d cells4) {
    if constexpr (Dir > 0)
      _mm256_storeu_pd(at, cells4);
    else
      _mm256_storeu_pd(at, _mm256_permute4x64_pd(cells4, 0x1B));
  }

  template <std::size_t... T>
  VORBLEN_AVX2_FMA static void Products(__m256d e, const double* w, __m256d* product,
                                        std::index_sequence<T...>) {
    ((product[T] = _mm256_mul_pd(e, _mm256_load_pd(w + JITTER_LANES * Taps::Index[T]))), ...);
  }

  // The shares of the taps of columns 0 and above: from this block's pixels and the block
  // before.
  template <std::size_t... T>
  VORBLEN_AVX2_FMA void AddFrom(__m256d& cells4, const __m256d* product,
                                std::index_sequence<T...>) const {
    ((cells4 = Taps::Col(T) >= 0
                   ? _mm256_add_pd(cells4, Shifted<Taps::Col(T)>(Before[T], product[T]))
                   : cells4),
     ...);
  }
  // The shares of the taps of columns below 0 to the block before: from its pixels and this
  // block's.
  template <std::size_t... T>
  VORBLEN_AVX2_FMA void AddBefore(__m256d& cells4, const __m256d* product,
                                  std::index_sequence<T...>) const {
    ((cells4 = Taps::Col(T) < 0
                   ? _mm256_add_pd(cells4, Shifted<Taps::Col(T)>(Before[T], product[T]))
                   : cells4),
     ...);
  }
  // The shares of tap column C for one block's cells, lane j's from the pixel j - C places on.
  // From column 0 up the cells are those of the block of `at`, the pixels before it those of
  // `before`; below 0 the cells are those of the block of `before`, the pixels after it those
  // of `at`.
  template <int C>
  VORBLEN_AVX2_FMA static __m256d Shifted(__m256d before, __m256d at) {
    if constexpr (C >= 0)
      return Join<JITTER_LANES - C>(before, at);
    else
      return Join<-C>(before, at);
  }

  // Before the first block: no pixel.
  __m256d Before[Count > 0 ? Count : 1] = {};
  __m256d Partial = _mm256_setzero_pd();
  double* Pending;
};

#endif

}  // namespace diffusion
