/*
 * Formats one record as a line of text, built from separate pieces for the found edge, the start
 * and the flags, which are joined at the end. A piece that does not apply stays empty or is
 * written without its angle.
 */
#include "trace/escan/escan_dump.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// The words appear in the line in the order of this table.
constexpr struct {
  int32_t Bit;
  const char* Word;
} kEScanFlagWords[] = {{ESP_REF, " REF"}, {ESP_OFF, " OFF"}, {ESP_CCW, " CCW"}, {ESP_CHR, " CHR"},
                       {ESP_RCH, " RCH"}, {ESP_CLS, " CLS"}, {ESP_RC2, " RC2"}};

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

std::string DumpContourPoints(const TEScanPt& p, int index) {
  const bool angles = p.rc >= 1;
  // The angle whose chord on the circle is one scan step long. A radius of 1 gives 2 * asin(0.5) =
  // 60 degrees, so 6 positions to the turn; a radius of 0 would divide by zero.
  const double step = angles ? 2 * std::asin(0.5 / p.rc) : 0;
  char cont[160] = "";
  if (p.ia_cont >= 0) {
    char z[24];
    if (p.z == ESCAN_Z_NONE)
      std::snprintf(z, sizeof z, "z=NULL");
    else
      std::snprintf(z, sizeof z, "z%6d", p.z);
    if (angles)
      std::snprintf(cont, sizeof cont, ", ia_cont=%4d/%4d: %5.1f dgr (x%5d, y%5d %s)", p.ia_cont,
                    static_cast<int>(std::lround(2 * std::numbers::pi / step)),
                    Degrees(p.ia_cont * step), p.pt.x, p.pt.y, z);
    else
      std::snprintf(cont, sizeof cont, ", ia_cont=%4d (x%5d, y%5d %s)", p.ia_cont, p.pt.x, p.pt.y,
                    z);
  }
  char start[120];
  if (p.ia0 < 0 || !angles) {
    std::snprintf(start, sizeof start, ", ia0=%4d", p.ia0);
  } else {
    // The start is stored only as an index, so its position is worked out from the centre and
    // radius, unlike the found edge, which has its own pt.
    const double a = p.ia0 * step;
    const long x = p.ptc.x + std::lround(p.rc * std::cos(a));
    const long y = p.ptc.y + std::lround(p.rc * std::sin(a));
    std::snprintf(start, sizeof start, ", ia0=%4d: %5.1f dgr (x%5ld, y%5ld)", p.ia0, Degrees(a), x,
                  y);
  }
  std::string flags;
  for (const auto& f : kEScanFlagWords)
    if (p.flags & f.Bit) flags += f.Word;
  char line[400];
  std::snprintf(line, sizeof line, "ic=%d: ptc(x%5d, y%5d), rc=%5d%s%s%s\n", index, p.ptc.x,
                p.ptc.y, p.rc, cont, start, flags.c_str());
  return line;
}
