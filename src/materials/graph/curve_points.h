#pragma once
// The points of the current layer's tone curves that the Materials panel's graph and edits
// move: which tone levels may be edited, moving the point at the selected level within its
// neighbours' limits, and rebuilding a curve's table afterwards with its difference marks.

struct TMaterial;

// Whether the value at the level can be edited: level 0 never with IsRareOff or on laser heads;
// in node editing mode a level where a node or bend point of the active curve lies; otherwise
// levels 0, 1 and 255.
bool IsToneLevelEditable(int level, const TMaterial& m);

// Moves the point of curve (0 AC_A, 1 AC_P) at the selected level (gTonesState.CurToneLevel) of
// the current layer's material to level and raw value, each kept within its limits. dir is the
// mouse's vertical movement in pixels (growing downward): a value is stored only when it moves
// the way the mouse moved (dir 0 always stores). 1 when something changed (outside node editing
// mode for every node but node 0); then the selected level follows a moved point, the table is
// rebuilt (SetAmpCurve without sending) and the panel shows the curve's value again. The caller
// updates the graph's status text.
int MoveCurvePoint(int curve, int level, int raw, int dir);

// Rebuilds the current layer's curve table under the work lock (bounds: take the bounds from
// the nodes; else stretch the table between them); toMachine marks the table for sending to a
// running job. When the layer's material has a table entry the curve's difference marks follow
// the entry's curve (entries 1 and 255 and the node count); then, or when the material is the
// layer's own (index -2), the Materials panel shows the curve again.
void SetAmpCurve(int curve, bool bounds, bool toMachine);

// Node editing switched on or off (gTonesState.NodeEditing already set): entering it, every
// node from index 1 takes the table's value at its level (and bend level), so the nodes start on
// the curve the bounds had stretched; then the active curve's table is rebuilt and the panel
// shows the level and the curve again.
void SyncCurveNodes(bool editing);

// Before a material is saved or replaced, and when a running job switched the curve: with the
// Materials panel open on the layer, node editing ends, or else the curve's table is rebuilt
// between its bounds, marked for a running job, and the panel shows the bits; otherwise only
// the table is rebuilt. Then the legend shows the values again. slot -1: the current layer;
// curve -1: the active graph. Vector layers are left alone.
void EndCurveEditing(uint32_t bits, int slot = -1, int curve = -1);
