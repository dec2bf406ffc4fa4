#pragma once
// The Edit menu's rotations of a milling program in milling: "Rotate &180°", "Rotate &90° CW"
// and "Rotate 9&0° CCW", each writing the turned program beside its source and opening it.

// Runs the command when it is one of them; false for any other id.
bool RunTransformCommand(int id);
