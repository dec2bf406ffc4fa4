#pragma once
// The relief scanning layout's read-outs on the information bar: the scan step (1327), the
// height and angle at the point just scanned (1346) and the count of points scanned (1030).
// The relief scan writes them as it goes; every write compares with the text shown first, and
// nothing happens without an information bar.

#include <cstdint>

enum : int {
  IDC_INFO_SURF_STEP = 1327,   // the scan step
  IDC_INFO_SURF_Z = 1346,      // "z = ..,  a = .."
  IDC_INFO_SURF_COUNT = 1030,  // "%d counts)"
};
constexpr int STR_SURF_COUNT = 152;  // "%d counts)"

// "%d counts)" (string 152) into 1030.
void ShowSurfPointCount(int32_t count);
// zMm and the step in millimetres, shown in the display unit; the angle in degrees.
void ShowScanZInfo(double zMm, double angleDeg, double stepMm);
// The Z information and the point count emptied, as a dropped relief leaves them.
void ClearReliefReadouts();
