#pragma once
// The error diffusion kernels: their taps and nominal weights, and what the build knows of them.

#include <array>

#include "common/math/rand15.h"
#include "raster/halftone/error_diffusion.h"

namespace diffusion {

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

constexpr std::array<bool, HT_DIFFUSION_KERNELS> kDividesByPowerOfTwo = {
    DividesByPowerOfTwo(0), DividesByPowerOfTwo(1), DividesByPowerOfTwo(2), DividesByPowerOfTwo(3),
    DividesByPowerOfTwo(4), DividesByPowerOfTwo(5), DividesByPowerOfTwo(6)};

}  // namespace diffusion
