#pragma once
// What the machine configuration page shows: the texts and enabling of its choice buttons and
// labels, and the items of each button's popup menu.

#include <string>
#include <vector>

class TConfigPage;

// String 1110: the text of a choice still owed.
constexpr int STR_SELECT_MARK = 1110;

struct TConfigControl {
  int Id = 0;
  std::string Text;   // empty for a label
  bool Enabled = true;
};

// Every choice button with its text, then the labels and buttons whose enabling changes.
std::vector<TConfigControl> ConfigPageControls(const TConfigPage& page);

// A step's text: a preset's string, else "%smm, %.lfmm screw step" with the step in mm (zeros
// after the point dropped, one digit kept) and the screw step (step x 200 mm).
std::string StepText(int step);

struct TPopupItem {
  std::string Text;
  int Value = 0;
  bool Checked = false;
};

// The step menu's values beside the steps: the axis' third item changes nothing, the last one
// opens the drive step dialog.
constexpr int STEP_ITEM_KEEP = -1;
constexpr int STEP_ITEM_OTHER = -2;

// The axis' two presets, the current step when it is neither and not owed, and "set other
// step...". The item of the current step is checked, none while the step is owed.
std::vector<TPopupItem> StepMenu(const TConfigPage& page, int axis);
// "X/2" to the largest divider the axis' step allows; values are the codes 1..n.
std::vector<TPopupItem> DividerMenu(const TConfigPage& page, int axis);
// The models in the menu's order; values are MM_*.
std::vector<TPopupItem> ModelMenu(const TConfigPage& page);
// The board names; values are board indexes 0..3.
std::vector<TPopupItem> BoardMenu(const TConfigPage& page);
std::vector<TPopupItem> PowerMenu(const TConfigPage& page);
// The drive types 0..2 and "user defined" (3).
std::vector<TPopupItem> DriveTypeMenu(const TConfigPage& page);
// "yes" (1) and "no" (0), the checked one by the switch.
std::vector<TPopupItem> YesNoMenu(bool on);
std::vector<TPopupItem> LaserTypeMenu(const TConfigPage& page);
std::vector<TPopupItem> ToolSensorMenu(const TConfigPage& page);
// "off" (-1) and each model of the record's list (its index), "name, manufacturer"; nothing is
// checked while the inverter is owed.
std::vector<TPopupItem> InverterMenu(const TConfigPage& page);
