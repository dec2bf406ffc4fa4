/*
 * Moves the detail mask's angle and range between typed text and the scan options. The Take and
 * Clear functions return true only when an option really changed.
 */
#include "work/relief_panel/surf_mask_values.h"

#include <cmath>

#include "common/config/scan_values.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"

namespace {

bool ReadMaskNumber(const std::string& text, double lo, double hi, double& value) {
  // Exactly one number must be read. Both bounds are allowed, and a NaN fails the comparisons.
  return ScanValues(text, "%lg", {&value}) == 1 && value >= lo && value <= hi;
}

}  // namespace

bool TakeMaskAngleText(const std::string& text) {
  double v = 0;
  if (!ReadMaskNumber(text, 0, 90, v) || std::abs(v - XOptions.ScanOpt.DetailAngle) <= 1e-4) return false;
  XOptions.ScanOpt.DetailAngle = v;
  return true;
}

bool TakeMaskRangeText(const std::string& text) {
  double v = 0;
  if (!ReadMaskNumber(text, 1, 100, v)) return false;
  // The fraction is cut off, not rounded: 7.9 is taken as 7, and counts as no change if the range
  // is already 7.
  const int range = static_cast<int>(v);
  if (range == XOptions.ScanOpt.DetailRange) return false;
  XOptions.ScanOpt.DetailRange = range;
  return true;
}

bool ClearMaskAngle() {
  if (std::abs(XOptions.ScanOpt.DetailAngle) <= 1e-4) return false;
  XOptions.ScanOpt.DetailAngle = 0;
  return true;
}

std::string FormatMaskAngle() { return FormatF("%.1lf", XOptions.ScanOpt.DetailAngle); }

std::string FormatMaskRange() { return FormatF("%.0lf", double(XOptions.ScanOpt.DetailRange)); }
