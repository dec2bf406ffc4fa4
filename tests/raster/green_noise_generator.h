#pragma once
// The generator of the built-in green-noise screen tile (src/resources/green_noise_tile.bmp).
//
// Method: a void-and-cluster construction (Ulichney, 1993) with a clustering energy filter in
// place of the Gaussian. The tile is a torus of side N; the sites are ranked 0 .. N * N - 1,
// and a site's threshold is 1 + rank * 255 / (N * N), so that a grey level g keeps close to
// g / 255 of the sites and every level's dots contain those of the levels below it.
// - The energy that a set of sites exerts on a site s is the sum over the set of
//   f(d) = exp(-d^2 / (2 * 3.2^2)) - 1.6 * exp(-d^2 / (2 * 1.3^2)), d being the distance on
//   the torus (up to 9 sites away). f is negative close by and positive further out: a site
//   next to set members is drawn to them, a site a little further away is pushed off. Minority
//   sites therefore gather in small clusters whose centres keep apart as in blue noise, the
//   clustered, aperiodic pattern called green noise, which an impact needle reproduces more
//   evenly than single dispersed dots.
// - Ranks 0 .. N * N / 2 - 1: starting from no site, the free site of least energy from the
//   chosen ones is chosen next (the largest void, here the best place beside a cluster).
// - Ranks N * N / 2 .. N * N - 1: the free sites are now the minority; the free site of
//   greatest energy from the other free sites (the most crowded one) is chosen next, so that
//   the remaining free sites, the holes of light greys, keep the same clustered character.
// - Ties are broken by a tiny fixed pseudo-random offset of each site's energy (the C runtime
//   generator seeded with 977), which keeps the construction reproducible.
//
// The built-in tile is the bytes of WriteGreenNoiseBmp(MakeGreenNoiseTile(256), 256); a test
// checks that the resource equals what this generator makes, so a change of the method here
// means writing those bytes to src/resources/green_noise_tile.bmp again.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace green_noise {

constexpr double kWideSigma = 3.2;
constexpr double kNearSigma = 1.3;
constexpr double kNearWeight = 1.6;
constexpr int kReach = 9;
constexpr int kBlock = 16;

// Energies of an N x N torus with the minimum or maximum kept per 16 x 16 block, so that the
// extreme site is found by looking at the few blocks a change touched.
class TField {
 public:
  explicit TField(int n) : N(n), E(static_cast<size_t>(n) * n, 0.0), Taken(E.size(), 0) {
    Blocks = (n + kBlock - 1) / kBlock;
    Best.assign(static_cast<size_t>(Blocks) * Blocks, 0);
  }
  int N, Blocks;
  std::vector<double> E;
  std::vector<uint8_t> Taken;
  std::vector<int> Best;  // per block: its best free site, or -1

  template <class Better>
  void Rescan(int block, Better better) {
    const int by = block / Blocks, bx = block % Blocks;
    int best = -1;
    for (int y = by * kBlock; y < std::min(N, (by + 1) * kBlock); ++y)
      for (int x = bx * kBlock; x < std::min(N, (bx + 1) * kBlock); ++x) {
        const int s = y * N + x;
        if (!Taken[s] && (best < 0 || better(E[s], E[best]))) best = s;
      }
    Best[block] = best;
  }
  template <class Better>
  int Pick(Better better) const {
    int best = -1;
    for (int b : Best)
      if (b >= 0 && (best < 0 || better(E[b], E[best]))) best = b;
    return best;
  }
  int BlockOf(int x, int y) const { return (y / kBlock) * Blocks + x / kBlock; }
};

// Threshold values, row after row, the first row the tile's top line.
inline std::vector<uint8_t> MakeGreenNoiseTile(int n) {
  const int side = 2 * kReach + 1;
  std::vector<double> filter(side * side);
  for (int dy = -kReach; dy <= kReach; ++dy)
    for (int dx = -kReach; dx <= kReach; ++dx) {
      const double d2 = dx * dx + dy * dy;
      filter[(dy + kReach) * side + dx + kReach] =
          std::exp(-d2 / (2 * kWideSigma * kWideSigma)) -
          kNearWeight * std::exp(-d2 / (2 * kNearSigma * kNearSigma));
    }
  const int total = n * n;
  std::vector<int> rank(total, 0);
  TField f(n);
  uint32_t state = 977;
  for (double& e : f.E) {
    state = state * 214013u + 2531011u;
    e = static_cast<double>((state >> 16) & 0x7FFF) * 1e-9;
  }
  // Adds sign * filter around site s to every energy, and rescans the blocks it reached.
  auto spread = [&](int s, double sign, auto better) {
    const int sx = s % n, sy = s / n;
    std::vector<int> touched;
    for (int dy = -kReach; dy <= kReach; ++dy) {
      const int y = ((sy + dy) % n + n) % n;
      for (int dx = -kReach; dx <= kReach; ++dx) {
        const int x = ((sx + dx) % n + n) % n;
        if (dx == 0 && dy == 0) continue;
        f.E[y * n + x] += sign * filter[(dy + kReach) * side + dx + kReach];
        const int b = f.BlockOf(x, y);
        if (std::find(touched.begin(), touched.end(), b) == touched.end()) touched.push_back(b);
      }
    }
    const int own = f.BlockOf(sx, sy);
    if (std::find(touched.begin(), touched.end(), own) == touched.end()) touched.push_back(own);
    for (int b : touched) f.Rescan(b, better);
  };

  auto less = [](double a, double b) { return a < b; };
  for (int b = 0; b < f.Blocks * f.Blocks; ++b) f.Rescan(b, less);
  int r = 0;
  for (; r < total / 2; ++r) {
    const int s = f.Pick(less);
    rank[s] = r;
    f.Taken[s] = 1;
    spread(s, 1.0, less);
  }

  // The free sites' energy from each other is the whole torus's energy, the same at every
  // site, less the chosen sites' energy.
  double whole = 0;
  for (int i = 0; i < side * side; ++i)
    if (i != kReach * side + kReach) whole += filter[i];
  state = 977;
  for (double& e : f.E) {
    state = state * 214013u + 2531011u;
    const double jitter = static_cast<double>((state >> 16) & 0x7FFF) * 1e-9;
    e = whole - (e - jitter) + jitter;
  }
  auto greater = [](double a, double b) { return a > b; };
  for (int b = 0; b < f.Blocks * f.Blocks; ++b) f.Rescan(b, greater);
  for (; r < total; ++r) {
    const int s = f.Pick(greater);
    rank[s] = r;
    f.Taken[s] = 1;
    spread(s, -1.0, greater);
  }

  std::vector<uint8_t> tile(total);
  for (int s = 0; s < total; ++s)
    tile[s] = static_cast<uint8_t>(1 + static_cast<int64_t>(rank[s]) * 255 / total);
  return tile;
}

// The tile as an 8-bit BMP with a grey palette: its pixel values are the thresholds.
inline std::vector<uint8_t> WriteGreenNoiseBmp(const std::vector<uint8_t>& tile, int n) {
  const int stride = (n + 3) / 4 * 4;
  const uint32_t size = 1078 + static_cast<uint32_t>(stride) * n;
  std::vector<uint8_t> b(size, 0);
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 1078);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(n));
  put32(22, static_cast<uint32_t>(n));
  b[26] = 1;
  b[28] = 8;
  put32(34, static_cast<uint32_t>(n) * n);
  put32(38, 2835);
  put32(42, 2835);
  for (int i = 0; i < 256; ++i)
    b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = static_cast<uint8_t>(i);
  for (int y = 0; y < n; ++y)  // rows bottom-up: the tile's last row first
    std::copy_n(tile.begin() + static_cast<size_t>(n - 1 - y) * n, n,
                b.begin() + 1078 + static_cast<size_t>(y) * stride);
  return b;
}

}  // namespace green_noise
