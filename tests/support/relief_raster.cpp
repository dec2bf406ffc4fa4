/*
 * Generates a G-code program from integer micrometres: a rapid move to the first point, a plunge,
 * the passes with their links, and a final lift. Text gathers in one string that is handed to the
 * caller's function in blocks, which the two wrappers append to a string or write to a file.
 * ReliefY and ReliefZ supply the line positions and surface heights, so a test that calls them
 * gets the values the program was made from.
 */
#include "support/relief_raster.h"

#include <charconv>
#include <memory>

namespace {

// Appends millimetres with three decimals from micrometres.
void PutMm(std::string& s, char letter, int32_t mkm) {
  s += letter;
  // Widened so that the lowest 32-bit value can be negated. The sign is written apart from the
  // digits, because -500 has a whole part of 0 and must still read -0.500.
  const int64_t v = mkm;
  const int64_t a = v < 0 ? -v : v;
  if (v < 0) s += '-';
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, a / 1000);
  s.append(digits, r.ptr);
  s += '.';
  const int frac = static_cast<int>(a % 1000);
  s += static_cast<char>('0' + frac / 100);
  s += static_cast<char>('0' + frac / 10 % 10);
  s += static_cast<char>('0' + frac % 10);
}

void PutInt(std::string& s, char letter, int v) {
  s += letter;
  char digits[16];
  auto r = std::to_chars(digits, digits + sizeof digits, v);
  s.append(digits, r.ptr);
}

}  // namespace

int32_t ReliefY(const TReliefRaster& r, int line) {
  return r.LineY ? r.LineY(line) : r.Y0 + line * r.StepY;
}

int32_t ReliefZ(const TReliefRaster& r, int line, int32_t x) {
  // The dip wins over the profile, and both its ends belong to it.
  if (line == r.DipLine && x >= r.DipFrom && x <= r.DipTo) return r.DipZ;
  return r.Profile ? r.Profile(line, x) : r.BaseZ;
}

void WriteReliefRaster(const TReliefRaster& r,
                       const std::function<void(const char*, size_t)>& out) {
  std::string s;
  auto flush = [&] {
    out(s.data(), s.size());
    s.clear();
  };
  s += "G21\nG90\n";
  if (r.Spindle) {
    s += "M3 ";
    PutInt(s, 'S', r.Spindle);
    s += '\n';
  }
  // Steps in a pass, rounded down: 20000 / 500 gives 40, while a width of 1050 gives 2 and the
  // pass ends at 1000. A step of zero or less gives passes without moves.
  const int points = r.PointStep > 0 ? r.Width / r.PointStep : 0;
  auto pointX = [&](int line, int k) {
    const bool back = r.ZigZag && (line % 2 == 1);
    const int32_t x = k * r.PointStep;
    // Mirrored about the last point reached, not about Width, so an odd line starts exactly where
    // the even one ended: with 40 steps of 500 it runs from 20000 to 0.
    return back ? points * r.PointStep - x : x;
  };
  s += "G0";
  PutMm(s, 'Z', r.SafeZ);
  s += '\n';
  s += "G0";
  PutMm(s, 'X', r.X0 + pointX(0, 0));
  PutMm(s, 'Y', ReliefY(r, 0));
  s += '\n';
  s += "G1";
  PutMm(s, 'Z', ReliefZ(r, 0, pointX(0, 0)));
  PutInt(s, 'F', r.FeedPlunge);
  s += '\n';
  bool feedSet = false;
  for (int line = 0; line < r.Lines; ++line) {
    // Point 0 is skipped, as the plunge or the link has already reached it.
    for (int k = 1; k <= points; ++k) {
      const int32_t x = pointX(line, k);
      s += "G1";
      PutMm(s, 'X', r.X0 + x);
      PutMm(s, 'Z', ReliefZ(r, line, x));
      // The feed stays in force once given, so it is written on the first cutting move and again
      // after each plunge, which sets its own.
      if (!feedSet) PutInt(s, 'F', r.FeedXY);
      feedSet = true;
      s += '\n';
    }
    // Checked once a pass, so the string holds little more than 60000 bytes plus one pass, and out
    // may be called several times.
    if (s.size() > 60000) flush();
    if (line + 1 == r.Lines) break;
    const int32_t nextX = pointX(line + 1, 0);
    const int32_t nextZ = ReliefZ(r, line + 1, nextX);
    const bool dipLink = line == r.LinkLine;
    // The chosen link stays direct even when the other lines are joined by a retract.
    if (r.Retract && !dipLink) {
      s += "G0";
      PutMm(s, 'Z', r.SafeZ);
      s += "\nG0";
      PutMm(s, 'X', r.X0 + nextX);
      PutMm(s, 'Y', ReliefY(r, line + 1));
      s += "\nG1";
      PutMm(s, 'Z', nextZ);
      PutInt(s, 'F', r.FeedPlunge);
      s += '\n';
      feedSet = false;
      continue;
    }
    // The link: straight to the next line's first point (its X differs only without zig-zag).
    s += dipLink && r.LinkRapid ? "G0" : "G1";
    PutMm(s, 'X', r.X0 + nextX);
    PutMm(s, 'Y', ReliefY(r, line + 1));
    PutMm(s, 'Z', dipLink ? r.LinkZ : nextZ);
    s += '\n';
    // The low link ends at LinkZ, so a separate move brings the tool to the next line's first
    // height.
    if (dipLink) {
      s += "G1";
      PutMm(s, 'Z', nextZ);
      s += '\n';
    }
  }
  s += "G0";
  PutMm(s, 'Z', r.SafeZ);
  s += "\nM5\nM30\n";
  flush();
}

std::string ReliefRasterText(const TReliefRaster& r) {
  std::string text;
  WriteReliefRaster(r, [&](const char* p, size_t n) { text.append(p, n); });
  return text;
}

bool WriteReliefRasterFile(const TReliefRaster& r, const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) return false;
  bool ok = true;
  WriteReliefRaster(r, [&](const char* p, size_t n) {
    if (ok && std::fwrite(p, 1, n, f.get()) != n) ok = false;
  });
  // Closing comes first, so it happens even after a failed write, and its result counts because
  // buffered bytes may fail only then. The release keeps the pointer from closing the file twice.
  return std::fclose(f.release()) == 0 && ok;
}
