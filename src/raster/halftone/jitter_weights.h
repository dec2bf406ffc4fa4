#pragma once
// The jittered kernel weights of error diffusion computed four pixels at a time with the
// processor's vector unit, where it has one: each draw of the generator becomes its weight
// (nominal + r) / divisor, r = (draw x 2 - 32766) x radius / 32767, by arithmetic instead of
// table look-ups, which miss the nearest cache for most draws. The division by 32767 is had in
// one fused step that rounds as the quotient does (jitter_weights.cpp), the one by the divisor
// as a multiplication by its reciprocal with one fused correction step, which gives the
// correctly rounded quotient; before a run uses this path it is checked against true division
// for every draw and every nominal, so the weights are those of the plain formulas to the last
// bit.

#include <array>
#include <cstdint>

// Weights are stored in blocks of four pixels: for each tap the four pixels' weights side by
// side, so the weight of tap i of the v-th pixel visited is at
// (v / 4) x taps x 4 + i x 4 + v % 4.
constexpr int JITTER_LANES = 4;

// Rows worked side by side take the weights of one pixel of each of JITTER_ROWS rows together:
// weight i of the k-th pixel of row j is at (k x taps + i) x JITTER_ROWS + j.
constexpr int JITTER_ROWS = 4;

struct TJitterKernel {
  static constexpr int MAX_TAPS = 12;
  int Taps = 0;                            // the drawn weights and the remainder
  std::array<double, MAX_TAPS> Nominal{};  // of the drawn weights, in draw order
  double Divisor = 1;
  double Total = 1;
  bool BoundK = false;
  double KRadius = 0;
};

class TJitterWeights {
 public:
  explicit TJitterWeights(const TJitterKernel& kernel);

  // Whether this processor has the vector path and it gives exactly the plain formulas'
  // weights for every draw of the kernel.
  bool Available() const { return Available_; }

  // The weights of the next count pixels (a row's pixels in the order they are visited), drawn
  // from state, which ends advanced by every draw of those pixels; w (aligned to 32 bytes)
  // takes count rounded up to four pixels. Only when Available.
  void Fill(uint32_t& state, double* w, int count) const;

  // The weights of the next count pixels of JITTER_ROWS rows, each row drawing from its own
  // state, which ends advanced by every draw of those pixels; w (aligned to 32 bytes) takes
  // count rounded up to two pixels, in the rows' layout. Only when Available.
  void FillRows(std::array<uint32_t, JITTER_ROWS>& states, double* w, int count) const;

  // What the vector code reads, set up once for the run.
  struct TData {
    int Taps = 0;
    bool Exact = false;  // the divisor is a power of two: its reciprocal divides exactly
    bool BoundK = false;
    double Total = 1, KRadius = 0, Divisor = 1, Inverse = 1;
    std::array<double, TJitterKernel::MAX_TAPS> Nominal{};
    // The radius the vector code multiplies by: divided by 32768, and with Exact by the
    // divisor, as are the block nominals below.
    double WeightKRadius = 0;
    // Draw i of a pixel from the pixel's state; the four pixels of a block from the first's
    // state; the next block's first pixel from this block's; the next pixel from this one.
    std::array<uint32_t, TJitterKernel::MAX_TAPS> DrawMul{}, DrawAdd{};
    // The same and the nominals (with Exact divided by the divisor) once for each of the four
    // pixels of a block, which the vector code reads as they stand instead of spreading them
    // over the lanes for every draw.
    alignas(16) uint32_t BlockDrawMul[TJitterKernel::MAX_TAPS][JITTER_LANES] = {};
    alignas(16) uint32_t BlockDrawAdd[TJitterKernel::MAX_TAPS][JITTER_LANES] = {};
    alignas(32) double BlockNominal[TJitterKernel::MAX_TAPS][JITTER_LANES] = {};
    std::array<uint32_t, JITTER_LANES> LaneMul{}, LaneAdd{};
    uint32_t BlockMul = 1, BlockAdd = 0, PixelMul = 1, PixelAdd = 0;
    // Two pixels of a row: the rows' weights are drawn for two pixels at a time.
    uint32_t TwoPixelMul = 1, TwoPixelAdd = 0;
    // The same for two blocks at a time on the wider vector unit, where the processor has it.
    bool Wide = false;
    std::array<uint32_t, 2 * JITTER_LANES> PairLaneMul{}, PairLaneAdd{};
    uint32_t PairMul = 1, PairAdd = 0;
  };
  // For the vector code that draws a row's weights block by block as it goes. Only when
  // Available.
  const TData& Setup() const { return Data; }

 private:
  TData Data;
  bool Available_ = false;
};
