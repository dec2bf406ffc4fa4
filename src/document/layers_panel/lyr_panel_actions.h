#pragma once
// What the Layers panel's clicks and drops do to the layer table (gLayers): showing and hiding,
// stepping a mask, moving a row, selecting by Shift and Ctrl, the cell mode and contrast
// switches, and which parameter items may drop onto a busy machine's layers.

#include <cstdint>

// The layer at the position shows or hides; its frames change but not its work time.
void ToggleLyrVisible(int pos);

// The next mask state of a thumbnail click: off -> on -> on and inverted -> off.
void StepMaskState(int32_t& maskOn, int32_t& inverted);
// Steps the mask of the raster layer at the position when it has a mask picture; false when
// there was nothing to step.
bool StepLyrMask(int pos);

// A row dropped: the layer at position s moves to the boundary t (0..count; t is the position
// whose row lies just below the drop line). Nothing happens for t == s or t == s + 1. The
// selection follows its layers (slotSel, the selection as slots when the drag began), the
// current position follows the current layer, and the undo record is cleared. True when moved.
bool MoveLyrRow(int s, int t, uint32_t slotSel);

// A click with Shift: on the current row the selection is cleared, on another row it becomes
// the range between the current row and this one. A click with Ctrl toggles another row's
// selection; on the current row it changes nothing. True when the selection changed.
bool ShiftClickLyr(int pos);
bool CtrlClickLyr(int pos);

// Every position selected or unselected: only in engraving with the layout view on, outside a
// transform and with layers.
bool SelectAllLyrs(bool select);

// The raster layer's cell mode, or a repeat pass's contrast switch, toggles; nothing for the
// layer work holds. True when toggled.
bool ToggleLyrCellMode(int slot);
bool ToggleLyrContrast(int slot);

// Whether parameter item k may drop onto a layer while work holds one: on a vector layer items
// 0 and 1 (laser) or 0 to 2 (impact); on a raster layer 2, 4, 6, 8 and 10 (laser) or 2, 4
// and 6, and 7 onto a layer that is not the busy one (impact).
bool IsParamDropAllowed(int item, bool targetBusy, bool targetVector, bool laser);
