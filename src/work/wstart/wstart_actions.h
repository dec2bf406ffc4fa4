#pragma once
// What the engraving start dialog decides and changes apart from its window: the auto-clearance
// option it switches, the rule that locks "Set focus at WPZ", the sensor question after it
// shows, the machine position it fixes for the start check, and what Start and Cancel store.

#include <cstdint>
#include <string>

// The auto-clearance option of the tool: in engraving mode IsLaserSetGapAuto with the laser,
// else IsSetAutoClrn; null in the other work modes.
int* WStartAutoClrnOption();

// The focus rule for the mode: while the laser distance sensor follows the surface for the
// tool in use, focusing at the workpiece zero point is switched off and cannot be chosen. False
// when the box is locked so.
bool ApplyWStartFocusRule(int mode);

// After the dialog first shows: the sensor is enabled for the laser but the mode is "off", so
// the operator is asked whether to turn sensor control on.
bool IsWStartSensorOffered(int mode);

// The machine position the dialog shows becomes the one the first command after Start must
// find; Cancel clears it.
void FixWStartCheckPos();
void ClearWStartCheckPos();

struct TWStartChoice {
  bool AutoClrn = false;    // the auto-clearance box (stored only when an option applies)
  int Mode = 0;             // the surface-level mode chosen
  bool FocusAtWpz = false;  // "Set focus at WPZ"
  std::string TopLine;      // for the log
};

// Start: stores the choices step by step and checks them; true when the dialog may end with 6
// (the surface correction is switched for the mode and the saved work state is gone). A refused
// start keeps what was stored before the check that refused it.
bool WStartOnStart(const TWStartChoice& choice);

// Cancel: the auto-clearance box is stored and the start-check position cleared.
void WStartOnCancel(bool autoClrn);
