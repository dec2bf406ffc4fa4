#pragma once
// What the "Change coordinates" dialog edits apart from its window: the three fields of a new
// workpiece zero point in the display unit with their stepping and range, and OK, which reads
// them and makes the point the zero point when the machine's range allows it.

#include <array>
#include <string>

struct TWpzChangeField {
  std::string Text;  // "%.3f"; empty for a disabled field
  double Min = 0, Max = 0;
  double Step = 0;  // also the Ctrl step: four motor steps without the divider
  bool Enabled = true;
};
// X, Y and Z of the zero point; Z only in milling mode.
std::array<TWpzChangeField, 3> MakeWpzChangeFields();

struct TWpzChangeResult {
  bool Done = false;  // the point is the zero point: the dialog ends with OK
  int Focus = -1;     // the field that refused its value, which takes the focus
};
// OK with the fields' texts: a text that is no number or lies outside its field's range gives
// 838 and the focus; outside milling Z keeps the zero point's. The machine's range
// (CheckWpzRange, with its message) decides last.
TWpzChangeResult WpzChangeOk(const std::array<std::string, 3>& texts);
