#pragma once
// The status bar's read-out of the point under the mouse in the layout view (pane 33197): the
// place in millimetres ("%.1f : %.1f") or inches ("%.4f : %.4f"), followed, while the scan
// grid corrects the work, by the surface's height there (" : %.3lf" millimetres, " : %.4lf"
// inches, " : z_null" where it has none).

#include <cstdint>
#include <optional>
#include <string>

struct TLayoutReadOut {
  // The place in micrometres.
  double XMkm = 0, YMkm = 0;
  // The surface part is shown; ZMkm empty where the surface has no height.
  bool SurfacePart = false;
  std::optional<int32_t> ZMkm;
};

std::string FormatLayoutReadOut(const TLayoutReadOut& r, bool inches);

// The edge-scan mode's read-out: the place in micrometres as millimetres ("%.1f : %.1f") or
// inches ("%.4f : %.4f"), no height.
std::string FormatEScanReadOut(double xMkm, double yMkm, bool inches);
// The same with pixel coordinates on: the scan cell under the point (" %d : %d"), the place in
// work units over the cell's size in work units (a size of 0 or less counts as 1).
std::string FormatEScanCellReadOut(int64_t workX, int64_t workY, int cellW, int cellH);
