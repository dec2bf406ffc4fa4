#pragma once
// The milling Edit menu's commands that ask where the program goes: "Change workpiece zero
// point..." (Ctrl-W), "Rotate to defined angle..." and "Change size...", each writing the moved
// program beside its source and opening it once its dialog was accepted.

class QWidget;

// Runs the command when it is one of them; false for any other id.
bool RunPlacementCommand(int id, QWidget* parent);
