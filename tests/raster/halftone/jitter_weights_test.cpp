#include "raster/halftone/jitter_weights.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "common/math/rand15.h"

namespace {

struct TCase {
  const char* Name;
  std::vector<double> Nominal;  // drawn weights, in draw order
  double Divisor;
  double Total;
};

// Kernels with divisors that are powers of two and others, few and many draws.
const TCase kCases[] = {
    {"Floyd-Steinberg", {7, 2.1, 6}, 16, 1},
    {"Burkes", {8, 4, 4, 8, 4, 2}, 32, 1},
    {"Jarvis", {7, 5, 3, 5, 7, 5, 3, 1, 3, 5, 3}, 48, 1},
    {"Stucki", {8, 4, 2, 4, 8, 4, 2, 1, 2, 4, 2}, 42, 1},
    {"Atkinson", {1, 1, 1, 1, 1}, 8, 0.75},
};

TJitterKernel KernelOf(const TCase& c, double radius, bool bound) {
  TJitterKernel k;
  k.Taps = static_cast<int>(c.Nominal.size()) + 1;
  for (size_t i = 0; i < c.Nominal.size(); ++i) k.Nominal[i] = c.Nominal[i];
  k.Divisor = c.Divisor;
  k.Total = c.Total;
  k.BoundK = bound;
  k.KRadius = radius;
  return k;
}

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// Every weight of every pixel, the remainder included, is the plain formula's to the last bit,
// in the blocked layout, and the generator ends where drawing pixel by pixel leaves it; counts
// that end inside a block of four or a pair of blocks included (the wider vector unit works
// pairs). A processor without the vector unit skips.
TEST(JitterWeights, EveryWeightIsThePlainFormulasInBlocksOfFour) {
  for (const TCase& c : kCases) {
    for (double radius : {0.0, 0.4, 6.0, 40.0}) {
      for (bool bound : {false, true}) {
        const TJitterKernel kernel = KernelOf(c, radius, bound);
        const TJitterWeights weights(kernel);
        if (!weights.Available()) GTEST_SKIP() << "no vector unit on this processor";
        const std::string what = std::string(c.Name) + " radius " + std::to_string(radius) +
                                 (bound ? " bound" : "");
        for (int count : {1, 3, 4, 5, 8, 13, 17, 64}) {
          alignas(32) double w[64 * TJitterKernel::MAX_TAPS];
          uint32_t state = 12345 + count;
          TRand15 rng(state);
          weights.Fill(state, w, count);
          for (int v = 0; v < count; ++v) {
            double sum = 0;
            const int taps = kernel.Taps;
            const double* block = w + (v / JITTER_LANES) * JITTER_LANES * taps + v % JITTER_LANES;
            for (int i = 0; i + 1 < taps; ++i) {
              const double r = (rng.Next() * 2 - 32766) * radius / 32767;
              const double want = (c.Nominal[i] + r) / c.Divisor;
              ASSERT_EQ(Bits(block[i * JITTER_LANES]), Bits(want))
                  << what << ", pixel " << v << ", tap " << i;
              sum += want;
            }
            double rest = c.Total - sum;
            if (bound && rest < 0) rest = 0;
            ASSERT_EQ(Bits(block[(taps - 1) * JITTER_LANES]), Bits(rest))
                << what << ", pixel " << v << ", remainder";
          }
          EXPECT_EQ(state, rng.GetState()) << what << ", " << count << " pixels";
        }
      }
    }
  }
}

// The weights of four rows drawn side by side, each from its own state, are the plain
// formula's to the last bit in the rows' layout, and every row's generator ends where drawing
// its pixels one by one leaves it; odd counts, which end inside a pair of pixels, included.
TEST(JitterWeights, RowsSideBySideAreThePlainFormulas) {
  for (const TCase& c : kCases) {
    for (double radius : {0.0, 0.4, 6.0}) {
      for (bool bound : {false, true}) {
        const TJitterKernel kernel = KernelOf(c, radius, bound);
        const TJitterWeights weights(kernel);
        if (!weights.Available()) GTEST_SKIP() << "no vector unit on this processor";
        const std::string what =
            std::string(c.Name) + " radius " + std::to_string(radius) + (bound ? " bound" : "");
        const int taps = kernel.Taps;
        for (int count : {1, 2, 3, 7, 32}) {
          alignas(32) double w[32 * TJitterKernel::MAX_TAPS * JITTER_ROWS];
          std::array<uint32_t, JITTER_ROWS> states;
          std::vector<TRand15> rows;
          for (int j = 0; j < JITTER_ROWS; ++j) {
            states[j] = 977u * static_cast<uint32_t>(j) + static_cast<uint32_t>(count);
            rows.emplace_back(states[j]);
          }
          weights.FillRows(states, w, count);
          for (int j = 0; j < JITTER_ROWS; ++j) {
            for (int v = 0; v < count; ++v) {
              const double* pixel = w + v * taps * JITTER_ROWS + j;
              double sum = 0;
              for (int i = 0; i + 1 < taps; ++i) {
                const double r = (rows[j].Next() * 2 - 32766) * radius / 32767;
                const double want = (c.Nominal[i] + r) / c.Divisor;
                ASSERT_EQ(Bits(pixel[i * JITTER_ROWS]), Bits(want))
                    << what << ", row " << j << ", pixel " << v << ", tap " << i;
                sum += want;
              }
              double rest = c.Total - sum;
              if (bound && rest < 0) rest = 0;
              ASSERT_EQ(Bits(pixel[(taps - 1) * JITTER_ROWS]), Bits(rest))
                  << what << ", row " << j << ", pixel " << v << ", remainder";
            }
            EXPECT_EQ(states[j], rows[j].GetState()) << what << ", row " << j << ", " << count;
          }
        }
      }
    }
  }
}

// The vector unit's arithmetic gives the plain formulas' weights for every draw with the radii
// the presets use and others, so a processor that has the unit takes it for them rather than
// the tables.
TEST(JitterWeights, ThePresetsRadiiTakeTheVectorUnit) {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma"))
    GTEST_SKIP() << "no vector unit on this processor";
  for (const TCase& c : kCases)
    for (double radius : {0.0, 0.2, 0.4, 1.0, 3.5, 9.5, 10.0})
      for (bool bound : {false, true})
        EXPECT_TRUE(TJitterWeights(KernelOf(c, radius, bound)).Available())
            << c.Name << " radius " << radius;
#else
  GTEST_SKIP() << "no vector unit on this processor";
#endif
}

// A kernel without drawn weights has nothing for the vector unit.
TEST(JitterWeights, NoDrawnWeightsIsNotForTheVectorUnit) {
  TJitterKernel k;
  k.Taps = 1;
  EXPECT_FALSE(TJitterWeights(k).Available());
}

}  // namespace
