#include "toolpath/commands/arc_setup.h"

#include <cmath>
#include <numbers>

#include "common/math/arc_geometry.h"

namespace {

thread_local TKeptArcSetup tSetups[1 << kArcSetupSlotBits];

}  // namespace

TKeptArcSetup* KeptArcSetups() { return tSetups; }

TArcSetup& NewArcSetup(TKeptArcSetup& slot, const TArcSetupKey& key) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  TArcSetup& s = slot.Setup;
  s.R = std::hypot(static_cast<double>(key.GridA), static_cast<double>(key.GridB));
  // The sweep comes from the program's own points: an arc whose ends differ by less than a
  // step stays the short arc it is, while ends that are the same point make a full circle.
  // Sixteen times a difference of micrometres is exact in a double.
  s.A0 = VecAngle2Pi(static_cast<double>(key.StartA * 16), static_cast<double>(key.StartB * 16));
  double a1 = VecAngle2Pi(static_cast<double>(key.EndA * 16), static_cast<double>(key.EndB * 16));
  if (key.Ccw) {
    if (a1 <= s.A0) a1 += kTwoPi;
  } else if (a1 >= s.A0) {
    a1 -= kTwoPi;
  }
  s.Sweep = a1 - s.A0;
  s.Shape = nullptr;
  s.ShapeSerial = 0;
  s.ShapeAsked = false;
  slot.Key = key;
  slot.Valid = true;
  return s;
}
