#include "views/selection/selection.h"

TSelection gSelection;

void ResetSelection() { gSelection = TSelection(); }

void SetSelectionLayer(int layer) { gSelection.Layer = layer; }

void SetProportionLock(bool on, double w, double h) {
  gSelection.IsPropLock = on && w > 0 && h > 0;
  if (gSelection.IsPropLock) {
    gSelection.LockW = w;
    gSelection.LockH = h;
  }
}
