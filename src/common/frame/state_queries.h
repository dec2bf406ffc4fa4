#pragma once
// Questions every part of the program asks about the work mode and the tool. They read the
// options in force (XOptions) while a main frame exists; during start-up and shutdown, without
// one, they answer fixed, safe values.

bool IsEngraveMode();
bool IsSurfMode();
bool IsMillMode();
// The laser head is the tool instead of the impact needle.
bool IsLaserEngrave();
// A laser distance sensor is fitted.
bool IsLaserScan();
// A diode laser (LaserType 1; 0 is the CO2 tube); so too without a main frame.
bool IsLaserDiode();
// The impact head is out of use: outside the engraving mode, or with the laser head.
bool IsImpactOff();
// Absolute machine coordinates: never in relief scanning, always in milling, else the option.
bool IsAbsCoordsOn();
// The engraving mode shows the workpiece layout view.
bool IsStone();
// The refresh bit of the Materials panel for the tone graph being edited: 0x800 for the power
// graph (ToneGraphSel 1), else 8.
int GetActiveGraphUpdateFlag();
// The force flag is set or the width exceeds 1077.
bool IsOverWidth1077(int width, bool force);
// The selection rectangle, normalised, is empty (also without a main frame).
bool IsSelectionEmpty();
// Clears a selection mode whose condition no longer holds: 1 needs a non-empty selection and a
// rectangular work region, 2 nothing more, other values are cleared; every mode needs the
// engraving work mode. True when the state changed.
bool UpdateMillSelectState(int& state);
// The Frames panel is open or frame editing is active.
bool IsFramePanelActive();
// The Frames panel is open in its contour mode (2).
bool IsFramePanelMode2();
