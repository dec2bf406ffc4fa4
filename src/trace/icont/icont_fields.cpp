#include "trace/icont/icont_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/math/rounding.h"
#include "trace/icont/icont_record.h"

namespace {

// Beyond every count and every step, yet far from the ends of int.
constexpr double kIContFarIndex = 1e9;

}  // namespace

bool ParseIContNumber(const std::string& text, double& value) {
  return std::sscanf(text.c_str(), "%lg", &value) == 1;
}

int ApplyIContPointNumber(TICont& c, const std::string& text, int delta) {
  const int count = static_cast<int>(c.Points.size());
  double number = 0;
  if (count == 0 || !ParseIContNumber(text, number) || !std::isfinite(number)) return c.Cur;
  // Far beyond any count: clamped before the conversion so that it cannot overflow.
  const int i = static_cast<int>(std::clamp(std::round(number) - 1, -kIContFarIndex, kIContFarIndex));
  if (delta != 0)
    c.Cur = std::clamp(i + delta, 0, count - 1);
  else if (i >= 0 && i < count)
    c.Cur = i;
  return c.Cur;
}

bool SetIContCoord(TICont& c, int axis, double mm) {
  if (c.Cur < 0 || c.Cur >= static_cast<int>(c.Points.size())) return false;
  if (!(mm >= -ICONT_COORD_LIMIT_MM && mm <= ICONT_COORD_LIMIT_MM)) return false;
  Txy& p = c.Points[c.Cur];
  (axis == 0 ? p.x : p.y) = RoundToInt(mm * 1000);
  return true;
}
