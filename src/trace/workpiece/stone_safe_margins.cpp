/*
 * Moves the safety margins between the options, the dialog's texts and fine units, and adds the
 * head's ramp distance to them. Typed text passes through one parser, so a margin that can be
 * stored and one that gets a total are judged by the same rule. The ramp distance is worked out
 * first, in the display unit, and then handed to the label functions.
 */
#include "trace/workpiece/stone_safe_margins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "raster/material/ramp_services.h"

namespace {

constexpr double kSafeFinePerMm = 16000.0;
constexpr double kSafeMmPerInch = 25.4;
constexpr double kSafeMaxMm = 50.0;
// Inches typed at the top of the range, 1.968503937007874 in, come to a hair over 50 mm.
constexpr double kSafeSlackMm = 1e-9;

std::string SafeFormat(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

bool SafeParseMm(const std::string& text, bool inches, double& mm) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(value)) return false;
  mm = inches ? value * kSafeMmPerInch : value;
  // The slack applies at both ends, so mm may come out a hair below 0 or above 50; callers must
  // allow for that.
  return mm >= -kSafeSlackMm && mm <= kSafeMaxMm + kSafeSlackMm;
}

}  // namespace

TStoneSafeMargins GetStoneSafeMargins(const TOptions& o) {
  return {o.StoneSafeLeft, o.StoneSafeTop, o.StoneSafeRight, o.StoneSafeBottom};
}

void SetStoneSafeMargins(TOptions& o, const TStoneSafeMargins& m) {
  o.StoneSafeLeft = m.Left;
  o.StoneSafeTop = m.Top;
  o.StoneSafeRight = m.Right;
  o.StoneSafeBottom = m.Bottom;
}

TStoneSafeMargins DefaultStoneSafeMargins() { return {8000, 16000, 8000, 192000}; }

std::string FormatStoneSafeMargin(int32_t fine, bool inches) {
  double mm = fine / kSafeFinePerMm;
  return SafeFormat("%.1lf", inches ? mm / kSafeMmPerInch : mm);
}

bool ParseStoneSafeMargin(const std::string& text, bool inches, int32_t& fine) {
  double mm = 0;
  if (!SafeParseMm(text, inches, mm)) return false;
  // The clamp removes a tiny negative left by the slack, and rounding absorbs the excess at the
  // top, so the result stays within 0..800000.
  fine = static_cast<int32_t>(std::llround(std::max(mm, 0.0) * kSafeFinePerMm));
  return true;
}

double StoneSafeRampDistance(bool inches) {
  TMaterial material;
  // The slot is range-checked before GetLyr uses it. Without a used current layer, the
  // default-constructed material gives the ramp length.
  if (gLayers && gLayers->CurSlot >= 0 && gLayers->CurSlot < MAX_N_LAYERS &&
      gLayers->GetLyr(gLayers->CurSlot).IsUsed())
    material = gLayers->GetLyr(gLayers->CurSlot).Material;
  // Dividing by 1000 brings the ramp length to millimetres: 7500 becomes 7.5.
  const double mm = GetRampLenFor(material, 0) / 1000.0;
  return inches ? mm / kSafeMmPerInch : mm;
}

std::string StoneSafeRampText(bool accel, double distance) {
  return SafeFormat(accel ? "+ accel. %.1lf" : "+ decel. %.1lf", distance);
}

std::string StoneSafeTotalText(const std::string& marginText, bool inches, double distance) {
  double mm = 0;
  if (!SafeParseMm(marginText, inches, mm)) return "= ???";
  // The margin goes back to the display unit before the sum, because distance is already in it:
  // "12.5" with a distance of 7.5 gives "= 20.0".
  return SafeFormat("= %.1lf", (inches ? mm / kSafeMmPerInch : mm) + distance);
}
