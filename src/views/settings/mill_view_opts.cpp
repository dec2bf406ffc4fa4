/*
 * Moves tool and view values between option records, checks typed numbers and works out a cutter's
 * tip height. The parsers write their result only on success, so a refused text leaves the old
 * value in place. ToolShapeOf supplies the fields that ToolValuesDiffer compares, so a change of
 * MillFadeTool3D alone is copied but not reported as a difference.
 */
#include "views/settings/mill_view_opts.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "common/config/scan_values.h"

bool ParsePercent(const std::string& text, int& value) {
  int v = 0;
  if (ScanValues(text, "%d", {&v}) != 1 || v < 0 || v > 100) return false;
  value = v;
  return true;
}

bool ParseToolLength(const std::string& text, double min, double max, double scale, int& value) {
  double v = 0;
  if (ScanValues(text, "%lg", {&v}) != 1 || v < min || v > max) return false;
  // The limits apply to the number as typed, before scaling: 3.175 with scale 1000 is stored as
  // 3175.
  value = static_cast<int>(std::lround(v * scale));
  return true;
}

void CopyToolSettings(TOptions& to, const TOptions& from) {
  to.MillFadeTool3D = from.MillFadeTool3D;
  to.Tool3D_Type = from.Tool3D_Type;
  to.Tool3D_D = from.Tool3D_D;
  to.Tool3D_RTip = from.Tool3D_RTip;
  to.Tool3D_R = from.Tool3D_R;
  to.Tool3D_Hcyl = from.Tool3D_Hcyl;
  to.Tool3D_Hshank = from.Tool3D_Hshank;
  to.Tool3D_Phi = from.Tool3D_Phi;
}

void CopyViewSettings(TOptions& to, const TOptions& from) {
  to.MillFadeBase = from.MillFadeBase;
  to.MillFadeDone = from.MillFadeDone;
  to.MillFadeUpper = from.MillFadeUpper;
  to.IsMillShowScanPoints = from.IsMillShowScanPoints;
  to.IsMillFadeInv = from.IsMillFadeInv;
}

TToolShape ToolShapeOf(const TOptions& o) {
  return {o.Tool3D_Type, o.Tool3D_D, o.Tool3D_RTip, o.Tool3D_R, o.Tool3D_Hcyl, o.Tool3D_Hshank,
          o.Tool3D_Phi};
}

bool ToolValuesDiffer(const TOptions& a, const TOptions& b) {
  const TToolShape x = ToolShapeOf(a), y = ToolShapeOf(b);
  return x.Type != y.Type || x.D != y.D || x.RTip != y.RTip || x.R != y.R || x.HCyl != y.HCyl ||
         x.HShank != y.HShank || x.Phi != y.Phi;
}

double ToolTipPartMm(const TToolShape& s) {
  const double d = s.D / 1000.0, r = s.R / 1000.0, rt = s.RTip / 1000.0;
  // Phi is in hundredths of a degree and measured from the tool's axis: a cone with D 6000, RTip 0
  // and Phi 4500 is 3 mm high.
  const double a = s.Phi / 100.0 * std::numbers::pi / 180;
  switch (s.Type) {
    case TOOL3D_CONE_BALL:
      // The sharp cone's height, less the part below the circle where ball and cone touch, plus
      // the ball's own height up to that circle.
      return d / 2 / std::tan(a) - r * std::cos(a) / std::tan(a) - r * std::sin(a) + r;
    case TOOL3D_CONE: return (d / 2 - rt) / std::tan(a);
    case TOOL3D_CYL_BALL: return d / 2;
    default: return 0;
  }
}

std::string CutterLengthText(const TToolShape& s) {
  const double len = ToolTipPartMm(s) + s.HCyl / 1000.0;
  // This form also gives an empty text for NaN.
  if (!(len > 0)) return {};
  char text[64];
  std::snprintf(text, sizeof text, " %.1f", len);
  return text;
}
