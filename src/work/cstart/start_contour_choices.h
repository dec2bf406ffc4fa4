#pragma once
// The four choices of the contour move dialog apart from its window: the option each button
// carries, its popup menu, its label, which buttons the work mode lets the operator change, and
// the dialog's text with the contour's move time and length.

#include <string>
#include <vector>

// The choice buttons by their numbers.
enum : int {
  CONT_BTN_ACCEL = 1847,   // IsContNoAccel
  CONT_BTN_TYPE = 1848,    // ContType
  CONT_BTN_TIP = 1850,     // MillContTipOfs ("Move by:")
  CONT_BTN_LAYERS = 1851   // ContLyrs ("Layers:")
};

// The layer table holds a layer that can give a contour (more than the placeholder).
bool HasContourLayers();

// The value the button shows: the option it carries (for "Move by:" the tip in effect,
// GetMachineOptFlag).
int ContourChoiceValue(int button);
// " " and the text of the button's value.
std::string ContourChoiceLabel(int button);

struct TContourMenu {
  std::vector<std::string> Items;
  std::vector<bool> Enabled;  // without contour layers only the workpiece contour (item 4)
  int Checked = -1;
};
// The popup menu of the button over the option's current value.
TContourMenu ContourChoiceMenu(int button);

// Stores the item picked in the button's menu (-1: none, the value stays) in its option at once.
// True when the value changed, so that the contour is rebuilt.
bool StoreContourChoice(int button, int picked);

struct TContourButtons {
  bool Accel = true;
  bool Type = true;
  bool Tip = false;
  bool Layers = true;
  bool operator==(const TContourButtons&) const = default;
};
// The buttons the work mode lets the operator change: "Move by:" only in milling; no
// acceleration choice in milling, in impact engraving or beside the 3D view; no contour type in
// milling or beside the 3D view.
TContourButtons ContourButtonsEnabled();

// The dialog's text with the move time (whole minutes and seconds) and the length (whole mm,
// halves away from zero).
std::string ContourMoveText(int timeMs, double lengthMm);
// The same for the contour the trace set holds now.
std::string CurrentContourMoveText();
