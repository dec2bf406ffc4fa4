#pragma once
// A small writer of relief finishing rasters as G-code, for tests and benchmarks: X line passes
// stepped in Y over a Z profile, joined by a feed step in Y (zig-zag) or by a retract, a rapid
// move and a plunge, with one line that may dip deeper over a stretch and one link that may end
// low. Numbers are written without the locale; large programs go straight to a file.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

struct TReliefRaster {
  int Lines = 130;              // relief lines, one pass each
  int32_t X0 = 0, Y0 = 0;       // start corner, micrometres
  int32_t StepY = 1000;         // Y step between lines, micrometres (negative: toward lower Y)
  // The Y of a line, micrometres; replaces Y0 and StepY when set.
  std::function<int32_t(int line)> LineY;
  int32_t Width = 20000;        // X length of every pass
  int32_t PointStep = 500;      // X distance between the points of a pass
  bool ZigZag = true;           // every other line runs toward lower X
  bool Retract = false;         // lines joined by lift, rapid move and plunge, not a feed step
  int32_t SafeZ = 5000;
  int32_t BaseZ = -500;         // Z of every point without a profile
  // Z of a point (line, X from the start corner, micrometres); replaces BaseZ when set.
  std::function<int32_t(int line, int32_t x)> Profile;
  // One line dips to DipZ over [DipFrom, DipTo] (X from the start corner); none when -1.
  int DipLine = -1;
  int32_t DipFrom = 0, DipTo = 0, DipZ = -2000;
  // The link leaving line LinkLine ends at LinkZ (written as G0 with LinkRapid); none when -1.
  int LinkLine = -1;
  int32_t LinkZ = -1200;
  bool LinkRapid = false;
  int FeedXY = 1500, FeedPlunge = 300;  // mm/min
  int Spindle = 12000;                  // S of the M3 line, none when 0
};

// The Y of a line and the Z of a point of the raster, micrometres.
int32_t ReliefY(const TReliefRaster& r, int line);
int32_t ReliefZ(const TReliefRaster& r, int line, int32_t x);
// Writes the program through out (bytes, count) line by line.
void WriteReliefRaster(const TReliefRaster& r,
                       const std::function<void(const char*, size_t)>& out);
std::string ReliefRasterText(const TReliefRaster& r);
// Writes the program to path; false when the file cannot be written.
bool WriteReliefRasterFile(const TReliefRaster& r, const std::string& path);
