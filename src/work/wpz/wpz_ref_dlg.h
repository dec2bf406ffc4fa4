#pragma once
// What the "Workpiece zero point" dialog shows and does apart from its window: the zero point and
// the previous one in the display unit, taking the machine's position as the zero point,
// restoring the previous one, and at Exit sending a point changed on the computer to the
// machine. The window moves nothing itself: its results ask the caller to move.

#include <string>

#include "common/config/ini_state.h"

enum : int {
  WPZ_DLG_MOVE_WPZ = 1250,  // move to the workpiece zero point (F5)
  WPZ_DLG_MOVE_REF = 1251   // move to the machine reference point (F4)
};

struct TWpzDlgTexts {
  // The zero point's values ("%.3f" and a blank) and the previous point's line; all empty with
  // relative coordinates, where the zero point lives in the controller.
  std::string X, Y, Z, Prev;
  bool ZEnabled = false;  // milling only
  // Relative coordinates: editing, restoring and the reference move are off.
  bool Relative = false;
};
TWpzDlgTexts MakeWpzDlgTexts();
// The value of an axis in the display unit as the dialogs show it ("%.3f").
std::string WpzValueText(int steps, int axis);

// Changed: the zero point was changed on the computer while the dialog was open.
struct TWpzDlgState {
  bool Changed = false;
};

// "Set current position to WPZ": the controller takes its position as the zero point, which
// becomes the frame's when the reference point is known (or coordinates are relative) and it
// lies within the machine's range. Absolute coordinates without a known reference point ask
// whether to go there: WPZ_DLG_MOVE_REF then ends the dialog; 0 keeps it open. Once the port
// was accepted the changed flag is cleared and the tool panels reload their values.
int WpzDlgSetCurrent(TWpzDlgState& s);
// After "Edit WP zero point..." ended with OK: a point that differs from the one before is a
// change.
void WpzDlgEdited(TWpzDlgState& s, const TWpz& before);
// "Restore...": on Yes a previous point that differs from the zero point changes places with it,
// stored at once.
void WpzDlgRestore(TWpzDlgState& s);
// Exit: a changed point is offered to the machine; Yes sends it when the port is usable.
void WpzDlgExit(const TWpzDlgState& s);

// What the caller does with the dialog's result: F5 moves to the zero point (Z by the Z rules,
// kept while engraving), F4 to the machine reference point, with the current layer as the work
// layer; nothing for another result or a refused port.
void MoveForWpzDlgResult(int result);
