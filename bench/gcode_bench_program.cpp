#include "gcode_bench_program.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Millimetres with three decimals from micrometres.
int PutMm(char* out, int32_t mkm) {
  const char* sign = mkm < 0 ? "-" : "";
  const int32_t a = mkm < 0 ? -mkm : mkm;
  return std::sprintf(out, "%s%d.%03d", sign, a / 1000, a % 1000);
}

}  // namespace

// The program: rows of cuts across a 300 x 200 mm field at a depth that follows the relief,
// rapid returns, quarter arcs of 2 mm turning between rows, a feed word now and then, comments
// every tenth line.
bool WriteBenchProgram(const std::string& path, int64_t lines) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::vector<char> buf(1 << 20);
  size_t used = 0;
  int32_t x = 0, y = 0;
  uint32_t seed = 12345;
  char line[160];
  for (int64_t i = 0; i < lines; ++i) {
    seed = seed * 1103515245u + 12345u;
    const uint32_t r = (seed >> 8) % 100;
    int n = std::sprintf(line, "N%lld ", static_cast<long long>(i + 1));
    if (i % 10 == 9) {
      n += std::sprintf(line + n, "(pass %lld row %d)", static_cast<long long>(i / 1000),
                        y / 1000);
    } else if (r < 5) {
      x = static_cast<int32_t>(seed % 300000);
      n += std::sprintf(line + n, "G0 X");
      n += PutMm(line + n, x);
      n += std::sprintf(line + n, " Y");
      n += PutMm(line + n, y);
    } else if (r < 30) {
      // A quarter turn of radius 2 mm around the point 2 mm to the right (or left): clockwise
      // when it turns right and up or left and down, so that it is the quarter it says.
      const int32_t dx = x < 290000 ? 2000 : -2000;
      const int32_t dy = y < 190000 ? 2000 : -2000;
      const int32_t ex = x + dx, ey = y + dy;
      const bool cw = (dx > 0) == (dy > 0);
      n += std::sprintf(line + n, "G%d X", cw ? 2 : 3);
      n += PutMm(line + n, ex);
      n += std::sprintf(line + n, " Y");
      n += PutMm(line + n, ey);
      n += std::sprintf(line + n, " I");
      n += PutMm(line + n, dx);
      n += std::sprintf(line + n, " J0");
      x = ex;
      y = ey;
    } else {
      x = static_cast<int32_t>((x + 1000 + static_cast<int32_t>(seed % 9000)) % 300000);
      if (r > 95) y = (y + 250) % 200000;
      // The cut follows the relief: its depth changes along the row.
      const int32_t z = -static_cast<int32_t>((seed >> 4) % 6000);
      n += std::sprintf(line + n, "G1 X");
      n += PutMm(line + n, x);
      n += std::sprintf(line + n, " Y");
      n += PutMm(line + n, y);
      n += std::sprintf(line + n, " Z");
      n += PutMm(line + n, z);
      if (r > 85) n += std::sprintf(line + n, " F%d", 600 + static_cast<int>(seed % 6) * 300);
    }
    if (i % 4 == 3) line[n++] = '\r';
    line[n++] = '\n';
    if (used + static_cast<size_t>(n) > buf.size()) {
      if (std::fwrite(buf.data(), 1, used, f) != used) break;
      used = 0;
    }
    std::memcpy(buf.data() + used, line, static_cast<size_t>(n));
    used += static_cast<size_t>(n);
  }
  const bool ok = std::fwrite(buf.data(), 1, used, f) == used;
  return std::fclose(f) == 0 && ok;
}

