#pragma once
// The tone level that edit C selects: typed, stepped by its spin button, or with Ctrl held
// jumped to the next place worth editing: the active curve's node points in node editing
// mode, else the three handles 0, 1 and 255.

#include "materials/tones/tones_apply.h"

struct TAmpCurve;

// The level (0..255) after delta spin steps (negative up) from level. With ctrl (and a
// delta) it jumps: in node editing mode to the next node or bend level of the curve that way
// (from node 1 on when level 0 is off, rareOff); else up to 255 (to 1 from 0), down to 1 (to
// 0 from 1 unless rareOff).
int JumpToneLevel(int level, int delta, bool ctrl, bool nodeEditing, const TAmpCurve& curve,
                  bool rareOff);

// Edit C's value (typed, or with direct the level number 1..256) becomes the selected tone
// level, moved by delta; the panel shows the level and the curve values again. A text that
// is no number only shows the level again.
void ApplyToneLevel(int direct, int delta, double value, const TApplyInput& in);
