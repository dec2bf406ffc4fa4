#pragma once
// What the materials panels, the tone graph and the full-screen legend share about the current
// layer's material besides its marks (material_tables.h): the selected tone level, whether the
// graph edits every node of the active curve, and which curve is active. They outlive the
// panels: the level and the node editing survive a layer change and a closed panel.

#include <cstdint>

struct TTonesState {
  int CurToneLevel = 0;      // the selected tone level 0..255 (shown as 1..256)
  bool NodeEditing = false;  // the graph edits every node of the active curve
};

extern TTonesState gTonesState;

// Back to the start values, for tests.
void ResetTonesState();

// The active graph: 0 the curve AC_A, 1 the curve AC_P (kept with the options).
int ActiveGraph();
void SetActiveGraphValue(int n);

// The worker's change mask of the running command gets the bits under the work lock, so that
// a running job takes the changed values (MTH_TONES0, MTH_TONES1, MTH_SPEED) of its layer's
// material: its copy of them is brought up to date first.
void OrChangeFlags(uint32_t flags);
