/*
 * Moves the legend's active field, either to a given field, to the next one in a direction, or to
 * its partner on the curves. Each route accepts only a visible, selectable target and ends in
 * LegendActivate, which stores the choice in gLegend and asks for both fields to be repainted.
 */
#include "materials/legend/legend_select.h"

#include "common/options/options_record.h"
#include "materials/legend/legend_state.h"

namespace {

bool IsLegendSelectable(int n) {
  if (n < 0 || n >= LEGEND_FIELDS) return false;
  const TLegendField& f = gLegend.Fields[static_cast<size_t>(n)];
  return f.Visible && f.Selectable;
}

void LegendActivate(int n) {
  const int old = gLegend.Active;
  gLegend.Active = n;
  DrawLegendField(old);
  DrawLegendField(n);
}

int LegendPartner(int active, bool otherCurve) {
  if (otherCurve) {
    switch (active) {
      case LEG_A2: return LEG_P2;
      case LEG_P2: return LEG_A2;
      case LEG_AMAX: return LEG_PMAX;
      case LEG_PMAX: return LEG_AMAX;
      default: return -1;
    }
  }
  switch (active) {
    case LEG_A2: return LEG_AMAX;
    case LEG_AMAX: return LEG_A2;
    case LEG_P2: return LEG_PMAX;
    case LEG_PMAX: return LEG_P2;
    default: return -1;
  }
}

}  // namespace

int SelectLegendItem(int n) {
  if (n == gLegend.Active || !IsLegendSelectable(n)) return 0;
  LegendActivate(n);
  return 1;
}

bool MoveLegendSelection(bool forward) {
  const int last = XOptions.IsLaserEngrave ? LEG_PMAX : LEG_AMAX;
  int n = gLegend.Active;
  // The step comes before the test, so the starting field never counts as found. Active is written
  // only after the loop, which leaves it untouched when the search runs off either end.
  do {
    n += forward ? 1 : -1;
    if (n < 0 || n > last) return false;
  } while (!IsLegendSelectable(n));
  LegendActivate(n);
  return true;
}

bool SelectLegendPartner(bool otherCurve) {
  if (otherCurve && !XOptions.IsLaserEngrave) return false;
  const int partner = LegendPartner(gLegend.Active, otherCurve);
  return partner >= 0 && SelectLegendItem(partner) == 1;
}
