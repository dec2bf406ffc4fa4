#pragma once
// The surface-level mode of the start dialogs (the option ZCtlMode): how the height follows the
// workpiece surface during a job. Which mode a start dialog proposes, whether a chosen mode can
// be used with the configuration in force, which modes its menu offers, and the button's label.

#include <string>

enum : int {
  ZCTL_SENSOR = 0,   // the level sensor follows the surface
  ZCTL_PRESCAN = 1,  // the scanned surface corrects the height
  ZCTL_OFF = 2       // no surface following
};
constexpr int ZCTL_MODE_COUNT = 3;

// A scan grid is open and its surface corrects the work.
bool IsScanSurfApplied();

// The mode a start dialog opens with, from the configuration and the stored ZCtlMode.
int GetStartZCtlMode();

// 1 when the mode can be used now; else 0 after an error box (caption "Error") that says why.
int CheckZCtlMode(int mode);

// The mode's menu text ("sensor control", "prescan surface", "off").
std::string ZCtlModeText(int mode);
// The surface-level button's label: the mode's text after a space.
std::string ZCtlModeLabel(int mode);

// The modes the menu lets the operator pick now: in laser engraving sensor control only with
// an active laser distance sensor, otherwise the prescan only outside impact engraving.
bool IsZCtlModeSelectable(int mode);
