#pragma once
// What the tests of the G-code reader share to write their programs: a small generator whose
// draws are the same on every machine, so a program made from a seed (and the digests taken
// of it) never changes, and coordinates written as G-code writes them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class TLcg {
 public:
  explicit TLcg(uint32_t seed) : Seed(seed) {}
  uint32_t Next() {
    Seed = Seed * 1664525u + 1013904223u;
    return Seed >> 8;
  }
  // A value of [lo, hi].
  int32_t Range(int32_t lo, int32_t hi) {
    return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1));
  }
  // A value of [0, n), 0 for n 0.
  size_t Below(size_t n) { return n ? Next() % n : 0; }

 private:
  uint32_t Seed;
};

// Millimetres with three decimals from micrometres.
inline std::string Mm(int32_t mkm) {
  char s[32];
  const int32_t a = mkm < 0 ? -mkm : mkm;
  std::snprintf(s, sizeof s, "%s%d.%03d", mkm < 0 ? "-" : "", a / 1000, a % 1000);
  return s;
}
