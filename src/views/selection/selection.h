#pragma once
// The main frame's selection rectangle: the part of a layer's picture, or of the work field,
// that cropping, the work region, the Layers panel and the start of work act on. It is held in
// the picture pixels of its layer (rows from the top; cells for a cell layer) or, with the
// layer SEL_WORK_UNITS, in 1/16000 mm on the work field. One record, gSelection, kept on the
// user-interface thread; the core below the views reads it through the main frame
// (IMainFrame::GetSelectionRect and GetSelectionLayer).

#include <cstdint>

#include "common/math/rect.h"

// The selection's layer when it is held in work units.
constexpr int32_t SEL_WORK_UNITS = -2;

struct TSelection {
  TRect Rect;
  int32_t Layer = SEL_WORK_UNITS;
  // The proportion lock: the height-to-width ratio LockH / LockW is kept.
  bool IsPropLock = false;
  double LockW = 1.0, LockH = 1.0;
  // The engraving layout view edits the layout (all layers) rather than one layer.
  bool IsLayoutEditMode = false;
  // The work-unit selection was made from the scanned surface's area ("Reselect from surface
  // scan"); moving or resizing it keeps the mark, a new, cleared or emptied selection drops it.
  bool IsFromScanArea = false;
  bool operator==(const TSelection&) const = default;
};

extern TSelection gSelection;

// Back to no selection, no lock, no layout edit (tests, a new main frame).
void ResetSelection();

// The selection's layer (SEL_WORK_UNITS or a base slot); the rectangle is left as it is, and
// it no longer counts as made from the scan area.
void SetSelectionLayer(int layer);

// A work-unit selection that is not empty and was made from the scan area.
bool IsSelFromScanArea();

// Turns the proportion lock on with the ratio h / w (both above 0), or off.
void SetProportionLock(bool on, double w, double h);
