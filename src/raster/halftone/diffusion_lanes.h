#pragma once
// The rows of a group of error diffusion stepped as the lanes of one vector.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VORBLEN_LANES_VECTOR 1
#endif

#include "raster/halftone/diffusion_kernels.h"
#include "raster/halftone/diffusion_step.h"
#include "raster/halftone/jitter_weights.h"

namespace diffusion {

// Whether the processor has the wider vector unit that works a group's rows side by side.
bool CanStepLanes();

#if defined(VORBLEN_LANES_VECTOR)
// The rows of a group as the lanes of one vector (where the processor has the wider vector
// unit): their error chains do the same operations side by side, so one instruction does each
// step of four rows. Every value is had by the same operations as in Step, each rounded once as
// there, so the sums are the same to the last bit.
#define VORBLEN_LANES_TARGET __attribute__((target("avx2")))

// Doubles in one vector of that unit: the rows of a group it works.
constexpr int kVectorLanes = 4;

// The least or greatest column a kernel's taps reach in error row 1 or 2 (0 when none does).
constexpr int ColumnBound(int m, int row, bool greatest) {
  const TKernel& k = kKernels[m];
  int bound = 0;
  bool any = false;
  for (int i = 0; i < k.NTaps; ++i) {
    if (k.Taps[i].Row != row) continue;
    const int col = k.Taps[i].Col;
    bound = !any ? col : greatest ? std::max(bound, col) : std::min(bound, col);
    any = true;
  }
  return bound;
}

// The cells of an error row that a row's pixel p adds to, p + Least .. p + Greatest, held in
// registers for the four rows (Cell[k] is column p + Least + k of each): a cell is read once,
// when the first pixel reaches it, and written once, when the last one has passed it, instead
// of once for every pixel that adds to it.
template <int M, int Row>
struct TCellWindow {
  static constexpr int Least = ColumnBound(M, Row, false);
  static constexpr int Greatest = ColumnBound(M, Row, true);
  static constexpr int Size = Row < kKernels[M].Rows ? Greatest - Least + 1 : 0;
  __m256d Cell[Size > 0 ? Size : 1];
};

// The four lanes' cells at column q of their own error rows, lane i at q - i x kLag.
VORBLEN_LANES_TARGET inline __m256d GatherLanes(double* const* rows, int q) {
  const __m128d low = _mm_loadh_pd(_mm_load_sd(rows[0] + q), rows[1] + q - kLag);
  const __m128d high = _mm_loadh_pd(_mm_load_sd(rows[2] + q - 2 * kLag), rows[3] + q - 3 * kLag);
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1);
}

VORBLEN_LANES_TARGET inline void ScatterLanes(__m256d v, double* const* rows, int q) {
  const __m128d low = _mm256_castpd256_pd128(v);
  const __m128d high = _mm256_extractf128_pd(v, 1);
  _mm_storel_pd(rows[0] + q, low);
  _mm_storeh_pd(rows[1] + q - kLag, low);
  _mm_storel_pd(rows[2] + q - 2 * kLag, high);
  _mm_storeh_pd(rows[3] + q - 3 * kLag, high);
}

// Tap I (after the first) of the four lanes: e times its weight added to its target, as Spread.
template <int M, std::size_t I>
VORBLEN_LANES_TARGET inline void SpreadLanes(__m256d e, const double* w, __m256d& next2,
                                             TCellWindow<M, 1>& e1, TCellWindow<M, 2>& e2) {
  constexpr TTap tap = kKernels[M].Taps[I];
  static_assert(tap.Row != 0 || tap.Col == 2, "only the first tap adds to the next pixel");
  const __m256d add = _mm256_mul_pd(e, _mm256_load_pd(w + I * kVectorLanes));
  if constexpr (tap.Row == 0) {
    next2 = _mm256_add_pd(next2, add);
  } else if constexpr (tap.Row == 1) {
    constexpr int k = tap.Col - TCellWindow<M, 1>::Least;
    e1.Cell[k] = _mm256_add_pd(e1.Cell[k], add);
  } else {
    constexpr int k = tap.Col - TCellWindow<M, 2>::Least;
    e2.Cell[k] = _mm256_add_pd(e2.Cell[k], add);
  }
}

template <int M, std::size_t... I>
VORBLEN_LANES_TARGET inline void SpreadAllLanes(__m256d e, const double* w, __m256d& next2,
                                                TCellWindow<M, 1>& e1, TCellWindow<M, 2>& e2,
                                                std::index_sequence<0, I...>) {
  (SpreadLanes<M, I>(e, w, next2, e1, e2), ...);
}

// A window's cells that pixel p's lanes have not finished, to or from their error rows. Every
// cell is named when built, so that the compiler keeps the window in registers.
template <int M, int Row, std::size_t... K>
VORBLEN_LANES_TARGET inline void LoadCells(TCellWindow<M, Row>& w, double* const* rows, int p,
                                           std::index_sequence<K...>) {
  constexpr int least = TCellWindow<M, Row>::Least;
  ((w.Cell[K] = GatherLanes(rows, p + least + static_cast<int>(K))), ...);
}

template <int M, int Row, std::size_t... K>
VORBLEN_LANES_TARGET inline void StoreCells(const TCellWindow<M, Row>& w, double* const* rows,
                                            int p, std::index_sequence<K...>) {
  constexpr int least = TCellWindow<M, Row>::Least;
  (ScatterLanes(w.Cell[K], rows, p + least + static_cast<int>(K)), ...);
}

template <int M, int Row, std::size_t... K>
VORBLEN_LANES_TARGET inline void ShiftCells(TCellWindow<M, Row>& w, std::index_sequence<K...>) {
  ((w.Cell[K] = w.Cell[K + 1]), ...);
}

template <int M, int Row>
VORBLEN_LANES_TARGET inline void LoadWindow(TCellWindow<M, Row>& w, double* const* rows, int p) {
  constexpr int size = TCellWindow<M, Row>::Size;
  if constexpr (size > 1) LoadCells(w, rows, p, std::make_index_sequence<size - 1>());
}

template <int M, int Row>
VORBLEN_LANES_TARGET inline void StoreWindow(const TCellWindow<M, Row>& w, double* const* rows,
                                             int p) {
  constexpr int size = TCellWindow<M, Row>::Size;
  if constexpr (size > 1) StoreCells(w, rows, p, std::make_index_sequence<size - 1>());
}

// After pixel p the window's first cell is done: it goes to its row, the others move down and
// the cell the next pixel reaches first comes in. A cell of error row 1 may hold what the row
// two below added (a kernel of three rows); no row has added to a cell of error row 2 before.
template <int M, int Row>
VORBLEN_LANES_TARGET inline void MoveWindow(TCellWindow<M, Row>& w, double* const* rows, int p) {
  using TWindow = TCellWindow<M, Row>;
  if constexpr (TWindow::Size > 0) {
    ScatterLanes(w.Cell[0], rows, p + TWindow::Least);
    ShiftCells(w, std::make_index_sequence<TWindow::Size - 1>());
    if constexpr (Row == 1 && kKernels[M].Rows == 3)
      w.Cell[TWindow::Size - 1] = GatherLanes(rows, p + 1 + TWindow::Greatest);
    else
      w.Cell[TWindow::Size - 1] = _mm256_setzero_pd();
  }
}

// The dots of steps b .. b + steps - 1 (bit i of each for lane i) to the lanes' rows, 32 pixels
// at a time.
template <int I>
VORBLEN_LANES_TARGET inline void WriteLaneDots(uint8_t* row, const uint8_t* dots, int steps) {
  const __m256i bit = _mm256_set1_epi8(1 << I);
  int k = 0;
  for (; k + 32 <= steps; k += 32) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dots + k));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + k),
                        _mm256_cmpeq_epi8(_mm256_and_si256(d, bit), bit));
  }
  for (; k < steps; ++k) row[k] = static_cast<uint8_t>(-((dots[k] >> I) & 1));
}

template <int... I>
VORBLEN_LANES_TARGET inline void WriteDots(TLane* l, const uint8_t* dots, int b, int steps,
                                           std::integer_sequence<int, I...>) {
  (WriteLaneDots<I>(l[I].Row + b - I * kLag, dots, steps), ...);
}

// Steps from .. to - 1 of a group of kGroupRows rows, every lane inside its row: lane i at
// pixel t - i x kLag of step t. The weights of a block of steps are drawn together, and the
// dots of the block are written to the rows after it.
template <int M, bool Jitter>
VORBLEN_LANES_TARGET void StepLanesVector(const TRowContext& c, TLane* l, int from, int to) {
  constexpr TKernel K = kKernels[M];
  constexpr int kBlock = 32;
  static_assert(kVectorLanes == JITTER_ROWS, "one weight of a step's four rows is one vector");
  alignas(32) double weights[kBlock * kMaxTaps * kVectorLanes];
  if constexpr (!Jitter)
    for (int i = 0; i < K.NTaps; ++i)
      for (int j = 0; j < kVectorLanes; ++j) weights[i * kVectorLanes + j] = c.Fixed[i];
  uint8_t dots[kBlock];
  std::array<uint32_t, JITTER_ROWS> states;
  double* rowE0[kVectorLanes];
  double* rowE1[kVectorLanes];
  double* rowE2[kVectorLanes];
  const uint8_t* rows[kVectorLanes];
  for (int i = 0; i < kVectorLanes; ++i) {
    rows[i] = l[i].Row;
    states[i] = l[i].State;
    rowE0[i] = const_cast<double*>(l[i].E0);
    rowE1[i] = l[i].E1;
    rowE2[i] = l[i].E2;
  }
  const double* level = c.Level.data();
  const __m256d threshold = _mm256_set1_pd(c.Threshold);
  const __m256d full = _mm256_set1_pd(255.0);
  __m256d acc0 = _mm256_setr_pd(l[0].Acc0, l[1].Acc0, l[2].Acc0, l[3].Acc0);
  __m256d acc1 = _mm256_setr_pd(l[0].Acc1, l[1].Acc1, l[2].Acc1, l[3].Acc1);
  __m256d acc2 = _mm256_setr_pd(l[0].Acc2, l[1].Acc2, l[2].Acc2, l[3].Acc2);
  using TWindow1 = TCellWindow<M, 1>;
  using TWindow2 = TCellWindow<M, 2>;
  TWindow1 e1;
  TWindow2 e2;
  LoadWindow(e1, rowE1, from);
  LoadWindow(e2, rowE2, from);
  e1.Cell[TWindow1::Size - 1] =
      K.Rows == 3 ? GatherLanes(rowE1, from + TWindow1::Greatest) : _mm256_setzero_pd();
  if constexpr (TWindow2::Size > 0) e2.Cell[TWindow2::Size - 1] = _mm256_setzero_pd();

  for (int b = from; b < to; b += kBlock) {
    const int steps = std::min(kBlock, to - b);
    if constexpr (Jitter) c.Vector->FillRows(states, weights, steps);
    for (int k = 0; k < steps; ++k) {
      const int t = b + k;
      const double* w = Jitter ? weights + k * K.NTaps * kVectorLanes : weights;
      const __m256d s = _mm256_add_pd(
          acc0, _mm256_setr_pd(level[rows[0][t]], level[rows[1][t - kLag]],
                               level[rows[2][t - 2 * kLag]], level[rows[3][t - 3 * kLag]]));
      const __m256d dot = _mm256_cmp_pd(s, threshold, _CMP_GE_OQ);
      const __m256d e = _mm256_sub_pd(s, _mm256_and_pd(dot, full));
      const __m256d w0 = _mm256_load_pd(w);
      const __m256d firstShare =
          _mm256_blendv_pd(_mm256_mul_pd(s, w0), _mm256_mul_pd(_mm256_sub_pd(s, full), w0), dot);
      dots[k] = static_cast<uint8_t>(_mm256_movemask_pd(dot));
      __m256d next2 = acc2;
      SpreadAllLanes<M>(e, w, next2, e1, e2, std::make_index_sequence<K.NTaps>());
      acc0 = _mm256_add_pd(acc1, firstShare);
      acc1 = next2;
      acc2 = GatherLanes(rowE0, t + 3);
      MoveWindow(e1, rowE1, t);
      MoveWindow(e2, rowE2, t);
    }
    WriteDots(l, dots, b, steps, std::make_integer_sequence<int, kVectorLanes>());
  }

  StoreWindow(e1, rowE1, to);
  StoreWindow(e2, rowE2, to);
  alignas(32) double a0[kVectorLanes], a1[kVectorLanes], a2[kVectorLanes];
  _mm256_store_pd(a0, acc0);
  _mm256_store_pd(a1, acc1);
  _mm256_store_pd(a2, acc2);
  for (int i = 0; i < kVectorLanes; ++i) {
    l[i].Acc0 = a0[i];
    l[i].Acc1 = a1[i];
    l[i].Acc2 = a2[i];
    l[i].State = states[i];
  }
}
#endif

}  // namespace diffusion
