#pragma once
// The values the legend's fields show, and their texts.

// Makes the field's text for the value: the label, then for a numeric field the value in the
// field's format (kept as the field's value); the step field of a combined-method material
// shows the step text with its multiplier instead. The "+" field shows "+", the pass field the
// pass mark of the current layer's material ("HQ" for two passes, "x3", "x4"). The field is
// repainted when its text changed or when forced. Other parts of the program give the zoom
// (field 7) and the percentage done (field 11) through it.
void FormatInfoField(double value, int field, bool force);

// Every field's value from the current layer's material and the program's state: F in Hz, the
// curve points divided by the amplitude scale, the zoom, the step and the clearance in mm.
void CollectLegendValues(bool force);

// CollectLegendValues while the legend is on screen: for changes of the current layer or of
// its material.
void RefreshLegendValues();
