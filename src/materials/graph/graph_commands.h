#pragma once
// The commands that move the Materials panel's focus between the tone graphs' values: the
// active graph chosen (Alt-F7 and the Layers panel) and "Set A2 / Amax" (F7). They change the
// state and the layer's curves; the panel gives the focus to the edit they name.

#include <functional>

// Makes curve n (0 AC_A, 1 AC_P) the active graph, or curve 0 when the layer's material has no
// table for n; nothing when n is already active. Node editing, when on, is switched off for the
// change and on again afterwards, so the nodes of both curves follow their tables. focusEditC
// runs before the change, so that a value typed into the edit of the old curve is applied to
// it. The edit to focus (TC_AMP, TC_POWER) when the selected level is editable; else 0 and the
// graph repaints.
int SetActiveGraph(int n, const std::function<void()>& focusEditC);

// "Set A2 / Amax": the edit it addresses is P on laser heads while the power curve is active,
// else A. When that edit has the focus the selected level flips between 1 and 255 (from any
// other level to 255); otherwise it becomes 255 unless it is 1 or 255. A changed level is shown
// and the graph repaints. The edit to focus.
int SetA2AmaxLevel(bool editHasFocus);
