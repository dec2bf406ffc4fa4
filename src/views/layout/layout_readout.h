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
