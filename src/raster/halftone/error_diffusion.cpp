#include "raster/halftone/error_diffusion.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VORBLEN_LANES_VECTOR 1
#endif

#include "common/frame/escape_key.h"
#include "common/frame/ui_services.h"
#include "common/system/usable_processors.h"
#include "raster/halftone/branchless.h"
#include "raster/halftone/jitter_weights.h"
#include "raster/halftone/row_feeder.h"
#include "raster/halftone/thread_chooser.h"

namespace {

// A kernel target: the error row (0 this row, 1 the next, 2 the one after) and the column
// counted in the direction of travel, with its nominal weight in units of the divisor.
struct TTap {
  int Row;
  int Col;
  double Nominal;
};

// The taps are in the order of their random draws; the last one takes the remainder of the
// total after the others.
struct TKernel {
  int Rows;
  double Divisor;
  double Total;
  int NTaps;
  std::array<TTap, 12> Taps;
};

// Floyd-Steinberg here is 7, 2.1, 6 and 0.9 sixteenths, not the textbook 7, 3, 5, 1.
// clang-format off
constexpr TKernel kKernels[HT_DIFFUSION_KERNELS] = {
    {2, 16, 1, 4, {{{0, 1, 7}, {1, -1, 2.1}, {1, 0, 6}, {1, 1, 0.9}}}},
    {2, 16, 1, 5, {{{0, 1, 8}, {1, -2, 1}, {1, -1, 2}, {1, 0, 4}, {1, -3, 1}}}},
    {2, 32, 1, 7,
     {{{0, 1, 8}, {0, 2, 4}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2}, {1, -2, 2}}}},
    {3, 48, 1, 12,
     {{{0, 1, 7}, {0, 2, 5}, {1, -2, 3}, {1, -1, 5}, {1, 0, 7}, {1, 1, 5}, {1, 2, 3},
       {2, -2, 1}, {2, -1, 3}, {2, 0, 5}, {2, 1, 3}, {2, 2, 1}}}},
    {3, 42, 1, 12,
     {{{0, 1, 8}, {0, 2, 4}, {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2},
       {2, -2, 1}, {2, -1, 2}, {2, 0, 4}, {2, 1, 2}, {2, 2, 1}}}},
    {3, 32, 1, 10,
     {{{0, 1, 5}, {0, 2, 3}, {1, -2, 2}, {1, -1, 4}, {1, 0, 5}, {1, 1, 4}, {1, 2, 2},
       {2, -1, 2}, {2, 0, 3}, {2, 1, 2}}}},
    {3, 8, 0.75, 6, {{{0, 1, 1}, {0, 2, 1}, {1, -1, 1}, {1, 0, 1}, {1, 1, 1}, {2, 0, 1}}}},
};
// clang-format on

constexpr int kMaxTaps = 12;
// Error rows reach three columns beyond either end; targets there are written to padding and
// never read back.
constexpr int kPad = 3;
constexpr int kPollRows = 256;
constexpr int kJitterDraws = TRand15::MAX + 1;
// Jittered weights are drawn for this many pixels at a time.
constexpr int kWeightChunk = 64;

// The tables of a kernel's jittered weights, kJitterDraws entries each: one for each distinct
// nominal, in the order the nominals first appear among its drawn taps.
constexpr int TableOf(int m, int tap) {
  const TKernel& k = kKernels[m];
  int tables = 0;
  for (int i = 0; i < tap; ++i) {
    bool seen = false;
    for (int j = 0; j < i; ++j) seen = seen || k.Taps[j].Nominal == k.Taps[i].Nominal;
    if (!seen) ++tables;
  }
  for (int j = 0; j < tap; ++j)
    if (k.Taps[j].Nominal == k.Taps[tap].Nominal) return TableOf(m, j);
  return tables;
}

// A divisor that is a power of two divides exactly by multiplying with its inverse, so the
// kernel's weights come from one table of the jitter r itself: (nominal + r) x (1 / divisor)
// is (nominal + r) / divisor to the last bit.
constexpr bool DividesByPowerOfTwo(int m) {
  double d = kKernels[m].Divisor;
  while (d > 1) d /= 2;
  return d == 1;
}

// The step of n draws of the generator, known when the program is built.
constexpr TRand15::TJump JumpOf(int n) {
  TRand15::TJump j;
  for (int i = 0; i < n; ++i) {
    j.Mul *= TRand15::MUL;
    j.Add = j.Add * TRand15::MUL + TRand15::ADD;
  }
  return j;
}

// What every row of a run shares.
struct TRowContext {
  int Width = 0;
  std::array<double, 256> Level{};   // the value each input byte enters the kernel with
  double Threshold = 0;              // the least sum that makes a dot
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
                                             double& next1, double& next2, double* e1,
                                             double* e2, std::index_sequence<I...>) {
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
    DrawWeights<M, JITTER_LANES>(
        c, K.Total, state, w + (i / JITTER_LANES) * JITTER_LANES * K.NTaps + i % JITTER_LANES,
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
  const double firstShare =
      PickIfNotLessBy<Blend>(s, c.Threshold, (s - 255.0) * w[0], s * w[0]);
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

// Whether the processor has the wider vector unit that works a group's rows side by side.
bool CanStepLanes() {
#if defined(VORBLEN_LANES_VECTOR)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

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
      const __m256d firstShare = _mm256_blendv_pd(
          _mm256_mul_pd(s, w0), _mm256_mul_pd(_mm256_sub_pd(s, full), w0), dot);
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
bool DiffuseRowGroup(const TRowContext& shared, TLane* lanes, int& next,
                     const TGroupLinks& links) {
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

using TRowPass = void (*)(const TRowContext&, TLane*);
using TGroupPass = bool (*)(const TRowContext&, TLane*, int&, const TGroupLinks&);

// Single rows in either direction, without and with jitter, and with jitter drawn ahead; a
// single row's one error chain waits on every pick, which Blend makes shorter.
template <int M, bool Blend>
constexpr std::array<TRowPass, 6> RowPasses() {
  return {&DiffuseRow<M, 1, false, Blend>,  &DiffuseRow<M, -1, false, Blend>,
          &DiffuseRow<M, 1, true, Blend>,   &DiffuseRow<M, -1, true, Blend>,
          &DiffuseRowDrawn<M, 1, Blend>,    &DiffuseRowDrawn<M, -1, Blend>};
}

using TFillPass = void (*)(const TRowContext&, uint32_t&, double*, int);

#if defined(VORBLEN_LANES_VECTOR)
constexpr bool kHasLanes = true;
#else
constexpr bool kHasLanes = false;
#endif

// Groups of kGroupRows rows left to right, without and with jitter.
template <int M, bool Lanes>
constexpr std::array<TGroupPass, 2> GroupPasses() {
  return {&DiffuseRowGroup<M, false, kGroupRows, Lanes && kHasLanes>,
          &DiffuseRowGroup<M, true, kGroupRows, Lanes && kHasLanes>};
}

constexpr std::array<bool, HT_DIFFUSION_KERNELS> kDividesByPowerOfTwo = {
    DividesByPowerOfTwo(0), DividesByPowerOfTwo(1), DividesByPowerOfTwo(2),
    DividesByPowerOfTwo(3), DividesByPowerOfTwo(4), DividesByPowerOfTwo(5),
    DividesByPowerOfTwo(6)};

// By blend (0 masks, 1 blendvpd), then kernel.
constexpr std::array<std::array<std::array<TRowPass, 6>, HT_DIFFUSION_KERNELS>, 2> kRowPasses = {{
    {RowPasses<0, false>(), RowPasses<1, false>(), RowPasses<2, false>(), RowPasses<3, false>(),
     RowPasses<4, false>(), RowPasses<5, false>(), RowPasses<6, false>()},
    {RowPasses<0, true>(), RowPasses<1, true>(), RowPasses<2, true>(), RowPasses<3, true>(),
     RowPasses<4, true>(), RowPasses<5, true>(), RowPasses<6, true>()}}};

constexpr std::array<TFillPass, HT_DIFFUSION_KERNELS> kFillPasses = {
    &FillWeights<0>, &FillWeights<1>, &FillWeights<2>, &FillWeights<3>,
    &FillWeights<4>, &FillWeights<5>, &FillWeights<6>};

// By lanes (0 one row at a time, 1 the rows as a vector's lanes), then kernel.
constexpr std::array<std::array<std::array<TGroupPass, 2>, HT_DIFFUSION_KERNELS>, 2> kGroupPasses =
    {{{GroupPasses<0, false>(), GroupPasses<1, false>(), GroupPasses<2, false>(),
       GroupPasses<3, false>(), GroupPasses<4, false>(), GroupPasses<5, false>(),
       GroupPasses<6, false>()},
      {GroupPasses<0, true>(), GroupPasses<1, true>(), GroupPasses<2, true>(),
       GroupPasses<3, true>(), GroupPasses<4, true>(), GroupPasses<5, true>(),
       GroupPasses<6, true>()}}};

// The grey level each input byte enters the kernel with: combined mode scales 1..255 to
// 0..RemapHi, and Atkinson squeezes the result into 32..223. Both are real values, as the rest
// of the row: a whole-number division would make 128 enter Atkinson as 127, no dot on its own.
void MakeLevels(const TDiffusion& s, std::array<double, 256>& level) {
  constexpr double kLo = 0;
  for (int v0 = 0; v0 < 256; ++v0) {
    double v = v0;
    if (s.Remap && v0 != 0) v = (s.RemapHi - kLo) * v / 255 + kLo;
    if (s.Method == HT_ATKINSON) v = v * 191 / 255 + 32;
    level[v0] = v;
  }
}

// Rows narrower than this are not worth the other threads: each group waits a few dozen
// pixels for the group below before it starts.
constexpr int kLeastThreadedWidth = 512;
// More threads gain little: the rows' reads and writes share the memory's bandwidth, and every
// thread adds groups of error rows in flight.
constexpr int kMostThreads = 4;

// The error rows form a ring: a row's E0, E1 and E2 are three consecutive entries, and the
// entries after them up to the ring's end are cleared rows waiting their turn. A done row's E0
// is cleared and joins the end. With several threads several groups of rows are in flight
// (TGroupRun); the ring holds them all and the two rows below the newest.
class TErrorRing {
 public:
  TErrorRing(int width, int size)
      : Size_(size), RowLen(static_cast<std::size_t>(width) + 2 * kPad),
        Cells(static_cast<std::size_t>(size) * RowLen, 0.0) {}
  int Size() const { return Size_; }
  double* Row(int i) { return Cells.data() + (i % Size_) * RowLen + kPad; }
  void Clear(int i) {
    double* row = Row(i) - kPad;
    std::fill(row, row + RowLen, 0.0);
  }

 private:
  int Size_;
  std::size_t RowLen;
  std::vector<double> Cells;
};

// More groups in flight than threads: a thread whose group waits on the group before (whose
// thread has lost its processor) works a group further behind meanwhile instead of stopping too.
constexpr int kGroupsInFlightPerThread = 3;

// One group of rows in flight: its lanes and their jittered weights, the group it holds and the
// step its rows go on from. Only the thread that has taken the group touches them.
struct TGroupSlot {
  alignas(64) double Weights[kGroupRows][kWeightChunk * kMaxTaps];
  std::array<TLane, kGroupRows> Lanes;
  int Group = -1;
  int Next = 0;
};

// The groups of rows between two polls. Group g follows group g - 1 by kLag pixels, and takes
// the slot and the ring entries of group g - Slots once that is done (the ring holds kGroupRows
// rows for each slot and two more). No thread owns a group: each takes the oldest group that can
// go on and works it until it is done or waits on the group before, which it then leaves to
// whichever thread finds it ready again. A thread that loses its processor so holds up only the
// groups behind its own, and the others work those behind them up to where they too would wait.
struct TGroupRun {
  const TRowContext& Context;
  const TPixelView& Picture;
  TErrorRing& Ring;
  TGroupPass Pass;
  TRand15::TJump RowJump;
  int FirstRow;
  int FirstEntry;  // the ring entry of the first row's E0
  uint32_t State;  // the generator before the first row's draws
  int Groups;
  TGroupSlot* Slots;
  int NSlots;
  uint8_t* Rows;  // kGroupRows rows of bytes for each slot

  void Work(int threads) const {
    TShared shared(Groups);
    std::vector<std::thread> helpers;
    try {
      for (int k = 1; k < threads; ++k)
        helpers.emplace_back([this, &shared] { WorkGroups(shared); });
    } catch (const std::system_error&) {
    }
    WorkGroups(shared);
    for (std::thread& t : helpers) t.join();
  }

 private:
  // A group has not started, was left off by a thread and is free to be taken, is taken by a
  // thread, or is done.
  enum : int { kWaiting, kFree, kTaken, kDone };
  // What looking for a group may find besides one.
  static constexpr int kNone = -1;
  static constexpr int kAllDone = -2;

  // The pixels of a group's last row that are done; the group after it reads them. Each on a
  // cache line of its own: a thread that reports its progress must not take the line away from
  // the threads that read the progress of the groups beside it.
  struct alignas(64) TProgress {
    std::atomic<int> Pixels{0};
  };

  // What the threads share. The threads that find no group ready sleep on Changes; Sleepers
  // tells the others whether anyone sleeps: waking costs a call into the system, which nobody
  // sleeping must not pay. A sleeper counts itself before it looks at the groups for the last
  // time, and a group's progress or status is stored before Sleepers is read (all in the one
  // order of sequentially consistent operations): either the sleeper sees the change, or the
  // thread that made it sees the sleeper and wakes it.
  struct TShared {
    explicit TShared(int groups)
        : Progress(new TProgress[groups]()), Status(new std::atomic<int>[groups]()),
          Resume(new std::atomic<int>[groups]()) {}
    std::unique_ptr<TProgress[]> Progress;
    std::unique_ptr<std::atomic<int>[]> Status;
    // The step a group left off at, for those that look whether it can go on.
    std::unique_ptr<std::atomic<int>[]> Resume;
    std::atomic<int> Done{0};
    alignas(64) std::atomic<int> Sleepers{0};
    alignas(64) std::atomic<unsigned> Changes{0};
  };

  // Group G as its pass sees the run.
  struct TLinks final : TGroupLinks {
    const TGroupRun& Run;
    TShared& S;
    int G;
    TLinks(const TGroupRun& run, TShared& s, int g) : Run(run), S(s), G(g) {}

    // The group before mostly has come far enough or soon will (it is a few hundred pixels
    // ahead), so the look spins a little; when it has not by then, its thread has likely lost
    // its processor, and this thread had better work another group than wait.
    bool BeforeHas(int pixels) const override {
      if (G == 0) return true;
      for (int spins = 0; spins < 256; ++spins) {
        if (S.Progress[G - 1].Pixels.load() >= pixels) return true;
#if defined(__SSE2__)
        _mm_pause();
#endif
      }
      return false;
    }
    // Only the group after can go on for this progress: a sleeper is woken when that group is
    // free to be taken and has what it needs.
    void Report(int pixels) const override {
      S.Progress[G].Pixels.store(pixels);
      if (S.Sleepers.load() == 0 || G + 1 >= Run.Groups) return;
      const int status = S.Status[G + 1].load();
      if (status == kTaken || status == kDone) return;
      if (pixels >= NeedBefore(Run.Context.Width, kGroupRows, S.Resume[G + 1].load()))
        Run.Wake(S, false);
    }
  };

  TRand15::TJump JumpRows(int rows) const {
    TRand15::TJump j;
    for (int r = 0; r < rows; ++r) j = {j.Mul * RowJump.Mul, j.Add * RowJump.Mul + RowJump.Add};
    return j;
  }

  void Wake(TShared& s, bool all) const {
    s.Changes.fetch_add(1);
    if (all)
      s.Changes.notify_all();
    else
      s.Changes.notify_one();
  }

  void WorkGroups(TShared& s) const {
    for (int g = AwaitGroup(s); g != kAllDone; g = AwaitGroup(s)) WorkGroup(g, s);
  }

  // The oldest group that can go on, taken: the groups behind wait on it. Groups start in order,
  // each once the group before has come far enough, so none after one that cannot start can.
  int TakeReady(TShared& s) const {
    if (s.Done.load() == Groups) return kAllDone;
    const int n = Context.Width;
    for (int g = 0; g < Groups; ++g) {
      int status = s.Status[g].load();
      if (status == kTaken || status == kDone) continue;
      if (status == kWaiting && g >= NSlots && s.Status[g - NSlots].load() != kDone) return kNone;
      const int need = NeedBefore(n, kGroupRows, s.Resume[g].load());
      if (g > 0 && s.Progress[g - 1].Pixels.load() < need) {
        if (status == kWaiting) return kNone;
        continue;
      }
      if (s.Status[g].compare_exchange_strong(status, kTaken)) return g;
    }
    return kNone;
  }

  // Looks for a group a while, then sleeps until one may have become ready.
  int AwaitGroup(TShared& s) const {
    for (int looks = 0; looks < 256; ++looks) {
      const int g = TakeReady(s);
      if (g != kNone) return g;
#if defined(__SSE2__)
      _mm_pause();
#endif
    }
    s.Sleepers.fetch_add(1);
    int g = kNone;
    for (;;) {
      const unsigned seen = s.Changes.load();
      g = TakeReady(s);
      if (g != kNone) break;
      s.Changes.wait(seen);
    }
    s.Sleepers.fetch_sub(1);
    return g;
  }

  // The group's rows read, its lanes set to start.
  void Start(int g, TGroupSlot& slot) const {
    const int n = Context.Width;
    uint8_t* rows = Rows + static_cast<std::size_t>(g % NSlots) * kGroupRows * n;
    const int y = FirstRow + g * kGroupRows;
    const int entry = FirstEntry + g * kGroupRows;
    uint32_t state = JumpRows(g * kGroupRows).Apply(State);
    for (int r = 0; r < kGroupRows; ++r) {
      TLane& l = slot.Lanes[r];
      l = TLane{};
      l.Weights = slot.Weights[r];
      l.Row = rows + static_cast<std::size_t>(r) * n;
      l.E0 = Ring.Row(entry + r);
      l.E1 = Ring.Row(entry + r + 1);
      l.E2 = Ring.Row(entry + r + 2);
      l.State = state;
      state = RowJump.Apply(state);
      Picture.ReadRow(y + r, l.Row);
    }
    slot.Group = g;
    slot.Next = 0;
  }

  void WorkGroup(int g, TShared& s) const {
    TGroupSlot& slot = Slots[g % NSlots];
    if (slot.Group != g) Start(g, slot);
    if (!Pass(Context, slot.Lanes.data(), slot.Next, TLinks(*this, s, g))) {
      s.Resume[g].store(slot.Next);
      s.Status[g].store(kFree);
      return;
    }
    const int y = FirstRow + g * kGroupRows;
    const int entry = FirstEntry + g * kGroupRows;
    for (int r = 0; r < kGroupRows; ++r) {
      Picture.WriteRow(y + r, slot.Lanes[r].Row);
      Ring.Clear(entry + r);
    }
    s.Status[g].store(kDone);
    // The last group lets every thread end; another may let the group of its slot start.
    if (s.Done.fetch_add(1) + 1 == Groups)
      Wake(s, true);
    else if (s.Sleepers.load() > 0)
      Wake(s, false);
  }
};

}  // namespace

double DotThreshold() {
  static const double threshold = [] {
    const double scale = 1.0 / 255;
    auto dot = [scale](double s) { return std::floor(s * scale + 0.5) >= 1; };
    double t = 127.5;
    while (dot(std::nextafter(t, 0.0))) t = std::nextafter(t, 0.0);
    while (!dot(t)) t = std::nextafter(t, std::numeric_limits<double>::infinity());
    return t;
  }();
  return threshold;
}

int DiffuseErrors(const TPixelView& picture, const TDiffusion& settings, TRand15& rng,
                  int* cancelOut) {
  const TKernel& k = kKernels[settings.Method];
  const int n = picture.Width;
  const int height = picture.Height;
  if (n <= 0 || height <= 0) return 1;

  TRowContext c;
  c.Width = n;
  c.Threshold = DotThreshold();
  c.BoundK = settings.IsBoundK;
  MakeLevels(settings, c.Level);

  // Weights are (nominal + r) / divisor; the remainder is the total less the sum of the drawn
  // weights, added up in draw order.
  const int nDrawn = k.NTaps - 1;
  double sum = 0;
  for (int i = 0; i < nDrawn; ++i) {
    c.Fixed[i] = k.Taps[i].Nominal / k.Divisor;
    sum += c.Fixed[i];
  }
  c.Fixed[nDrawn] = k.Total - sum;
  if (c.BoundK && c.Fixed[nDrawn] < 0) c.Fixed[nDrawn] = 0;

  // With jitter every drawn weight comes from a table of its value for each of the 32768
  // draws, r = (draw * 2 - 32766) * KRadius / 32767; taps of equal nominal share a table. A
  // kernel whose divisor is a power of two needs the table of r alone.
  TJitterKernel jitterKernel;
  jitterKernel.Taps = k.NTaps;
  for (int i = 0; i < nDrawn; ++i) jitterKernel.Nominal[i] = k.Taps[i].Nominal;
  jitterKernel.Divisor = k.Divisor;
  jitterKernel.Total = k.Total;
  jitterKernel.BoundK = settings.IsBoundK;
  jitterKernel.KRadius = settings.KRadius;
  std::unique_ptr<TJitterWeights> vector;
  if (settings.IsRandomK && settings.VectorWeights) {
    vector = std::make_unique<TJitterWeights>(jitterKernel);
    if (vector->Available()) c.Vector = vector.get();
  }
  std::vector<double> r;
  std::vector<int8_t> steps;
  if (settings.IsRandomK && !c.Vector) {
    r.resize(kJitterDraws);
    for (int x = 0; x < kJitterDraws; ++x) r[x] = (x * 2 - 32766) * settings.KRadius / 32767;
    c.Jitter = r.data();
  }
  if (settings.IsRandomK && !c.Vector && !kDividesByPowerOfTwo[settings.Method]) {
    // A table of weights would be eight times the size of one of steps; the steps keep the
    // look-ups within the processor's nearer caches.
    int nTables = 0;
    for (int i = 0; i < nDrawn; ++i) nTables = std::max(nTables, TableOf(settings.Method, i) + 1);
    steps.resize(static_cast<std::size_t>(nTables) * kJitterDraws);
    for (int i = 0; i < nDrawn; ++i) {
      const auto table = static_cast<std::size_t>(TableOf(settings.Method, i)) * kJitterDraws;
      const double nominal = k.Taps[i].Nominal;
      for (int x = 0; x < kJitterDraws; ++x) {
        const double w = (nominal + r[x]) / k.Divisor;
        const double near = (nominal + r[x]) * (1 / k.Divisor);
        steps[table + x] =
            static_cast<int8_t>(std::bit_cast<int64_t>(w) - std::bit_cast<int64_t>(near));
      }
    }
    c.Steps = steps.data();
  }
  const TRand15::TJump rowJump =
      TRand15::JumpBy(settings.IsRandomK ? static_cast<uint64_t>(n) * nDrawn : 0);

  // Rows worked side by side pass their error rows from processor to processor, which costs
  // more than the cheap pixels without jitter gain; the jittered weights are worth it.
  const bool worthThreads = settings.IsRandomK;
  const int threads =
      settings.IsSerpentine || n < kLeastThreadedWidth
          ? 1
          : std::clamp(settings.Threads > 0 ? settings.Threads
                                            : (worthThreads ? UsableProcessors() : 1),
                       1, kMostThreads);
  const int slots = threads > 1 ? threads * kGroupsInFlightPerThread : 1;
  TErrorRing ring(n, kGroupRows * slots + 2);
  std::unique_ptr<TGroupSlot[]> groupSlots(new TGroupSlot[slots]);
  // The rows as a vector's lanes take the vector unit's weights.
  static const bool canStepLanes = CanStepLanes();
  const bool lanes =
      settings.VectorLanes && canStepLanes && (!settings.IsRandomK || c.Vector);
  const TGroupPass groupPass =
      kGroupPasses[lanes ? 1 : 0][settings.Method][settings.IsRandomK ? 1 : 0];
  static const bool canBlend = CanBlend();
  const auto& methodPasses = kRowPasses[settings.BlendPicks && canBlend ? 1 : 0][settings.Method];
  const TRowPass* rowPasses = methodPasses.data() + (settings.IsRandomK ? 2 : 0);
  std::vector<uint8_t> rows(static_cast<std::size_t>(kGroupRows) * slots * n);

  // Serpentine rows wait each for the whole row before: one thread works them, and another
  // reads them, draws their weights and writes them back.
  std::unique_ptr<TRowFeeder> feeder;
  if (settings.IsSerpentine && n >= kLeastThreadedWidth && settings.Threads != 1 &&
      (settings.Threads > 1 || UsableProcessors() > 1)) {
    const int weights = settings.IsRandomK
                            ? (n + JITTER_LANES - 1) / JITTER_LANES * JITTER_LANES * k.NTaps
                            : 0;
    const TFillPass fill = kFillPasses[settings.Method];
    feeder = std::make_unique<TRowFeeder>(
        picture, weights,
        [&c, fill](uint32_t& s, double* w, int count) { fill(c, s, w, count); }, rng.GetState());
    if (!feeder->Start()) feeder.reset();
    if (feeder && settings.IsRandomK) rowPasses = methodPasses.data() + 4;
  }

  // Asked for no count, the threads follow the speed they reach (thread_chooser.h).
  TThreadChooser chooser(threads);
  int direction = 1;
  uint32_t state = rng.GetState();
  int base = 0;
  int result = 1;
  for (int y = 0; y < height;) {
    // Rows that end at a poll run alone, so that a cancel leaves exactly the rows up to it;
    // serpentine rows run alone too, each in its own direction. The others run in groups, up
    // to the next poll.
    int groups = 0;
    if (!settings.IsSerpentine && y % kPollRows != 0)
      groups = (std::min(height, ((y - 1) / kPollRows + 1) * kPollRows + 1) - y) / kGroupRows;
    if (groups > 0) {
      const TGroupRun run{c,     picture, ring,   groupPass,        rowJump, y,
                          base,  state,   groups, groupSlots.get(), slots,   rows.data()};
      const int count = settings.Threads > 0 ? threads : chooser.Next();
      const auto start = std::chrono::steady_clock::now();
      run.Work(std::min(count, groups));
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      chooser.Done(count, static_cast<double>(groups) * kGroupRows * n, took.count());
    } else if (feeder) {
      feeder->Await(y);
      TLane l;
      l.Row = feeder->Row(y);
      l.Weights = feeder->Weights(y);
      l.E0 = ring.Row(base);
      l.E1 = ring.Row(base + 1);
      l.E2 = ring.Row(base + 2);
      rowPasses[direction > 0 ? 0 : 1](c, &l);
      ring.Clear(base);
      feeder->Release(y);
    } else {
      TLane l;
      l.Row = rows.data();
      l.E0 = ring.Row(base);
      l.E1 = ring.Row(base + 1);
      l.E2 = ring.Row(base + 2);
      l.State = state;
      picture.ReadRow(y, l.Row);
      rowPasses[direction > 0 ? 0 : 1](c, &l);
      picture.WriteRow(y, l.Row);
      ring.Clear(base);
    }
    const int count = groups > 0 ? groups * kGroupRows : 1;
    for (int r = 0; r < count; ++r) state = rowJump.Apply(state);
    base = (base + count) % ring.Size();
    if (settings.IsSerpentine) direction = -direction;
    y += count;

    const int done = y - 1;
    if (done % kPollRows == 0) {
      if (cancelOut && IsEscPressed()) {
        *cancelOut = 1;
        result = 0;
        break;
      }
      Ui().SetProgress(static_cast<int>(100LL * done / height));
    }
  }
  if (feeder) feeder->Finish();
  rng.SetState(state);
  return result;
}
