#pragma once
// Which legend field is active: the one Up and Down step.

// Makes field n active; 0 when it already is, or is not visible or not selectable. Else the old
// and the new field repaint and the result is 1.
int SelectLegendItem(int n);

// Right (forward) or Left: the next visible, selectable field that way. Nothing changes when
// the search passes field 0 or the last field the keys reach (Pmax on laser machines, Amax on
// impact machines). True when the active field moved.
bool MoveLegendSelection(bool forward);

// The partner of the active field: F7 (A2 / Amax) swaps 2 and 3, 4 and 5; Alt-F7 (the other
// curve, laser machines only) swaps 2 and 4, 3 and 5. Other active fields stay. True when the
// active field moved.
bool SelectLegendPartner(bool otherCurve);
