#pragma once
// The legend's keys in the full-screen view: the active field, its value and the step size.

enum class TLegendKey { Left, Right, Up, Down };

// The active field's value one step up or down (coarse: the larger step), kept within its
// limits, and the field shown with it. F moves to the next frequency the machine can run and
// is quantised with the feed; the curve points snap to their step grid, A1 within 0..A2 (below
// the lowest amplitude it is 0 stepping down and the lowest stepping up), A2 within A1..Amax,
// Amax within A2..the highest, P2 within the lowest..Pmax, Pmax within P2..the highest. A point
// of a curve without a table keeps its value. Other fields keep theirs.
double StepLegendValue(int field, bool up, bool coarse);

// Left and Right move the active field; Up and Down step its value and write it at once into
// the current layer's material under the work lock, telling a running job through the worker's
// change mask: F with its feed quantised (speed bit), A1 as the level-0 point (curve-0 bit),
// A2, Amax, P2 and Pmax as the bounds of their curve, whose table is rebuilt and sent. A write
// marks the material modified.
void LegendOnKey(TLegendKey key);

// "+": coarse steps on or off, shown by the "+" field.
void ToggleLegendCoarse();
