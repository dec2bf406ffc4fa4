/*
 * Holds the one selection record and its simple setters, none of which clips the rectangle or
 * redraws.
 */
#include "views/selection/selection.h"

TSelection gSelection;

void ResetSelection() { gSelection = TSelection(); }

void SetSelectionLayer(int layer) {
  gSelection.Layer = layer;
  gSelection.IsFromScanArea = false;
}

bool IsSelFromScanArea() {
  const TRect& r = gSelection.Rect;
  return gSelection.IsFromScanArea && gSelection.Layer == SEL_WORK_UNITS && r.left != r.right &&
         r.top != r.bottom;
}

void SetProportionLock(bool on, double w, double h) {
  // Refusing a zero side keeps LockH / LockW finite for the code that divides them.
  gSelection.IsPropLock = on && w > 0 && h > 0;
  if (gSelection.IsPropLock) {
    gSelection.LockW = w;
    gSelection.LockH = h;
  }
}
