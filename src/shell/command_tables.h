#pragma once
// The menus, accelerator tables and toolbars of the three work modes, as tables of command ids
// (command_ids.h). Each mode has one resource id for all three: 128 engraving, 486 relief
// scanning, 488 milling. Captions are string-table ids; the shell builds its widgets from here.

#include <span>
#include <vector>

constexpr int RES_ENGRAVE = 128;
constexpr int RES_SURF = 486;
constexpr int RES_MILL = 488;

// The resource id of a work mode (MD_ENGRAVE, MD_SURF, MD_MILL); 128 for any other value.
int GetModeResourceId(int mode);

// ---- Menus ----

// A menu item: a command with its caption, or a separator (Cmd and TextId 0).
struct TMenuItem {
  int Cmd = 0;
  int TextId = 0;
  bool IsSeparator() const { return Cmd == 0; }
  bool operator==(const TMenuItem&) const = default;
};

// A top-level popup of the menu bar: its caption and items.
struct TMenuPopup {
  int TextId = 0;
  std::vector<TMenuItem> Items;
  bool operator==(const TMenuPopup&) const = default;
};

// A menu bar: its popups from left to right.
using TModeMenu = std::vector<TMenuPopup>;

// The menu resource as stored, with every item; empty for an unknown id. Menu 128 holds two
// "View" popups (positions 2 and 3) and two "Select" popups (7 and 8): the first of each pair
// serves pictures, the second toolpaths shown with the 3D pane.
const TModeMenu& GetMenuResource(int menuId);

// The menu the main frame shows for the resource id. Menus 128 and 488 lose 33145, 33149,
// 33342 and 33358; menu 488 also loses 33373 and 32912 (32912 stays reachable by its key).
// Menu 128 in the engraving mode keeps one popup of each pair: the picture pair without the 3D
// pane, the toolpath pair with it.
TModeMenu LoadModeMenu(int menuId, bool engraving, bool with3DPane);

// ---- Accelerators ----

enum : int { ACC_CTRL = 1, ACC_SHIFT = 2, ACC_ALT = 4, ACC_KEYPAD = 8 };

// Keys that have no character. Letter, digit and sign keys are given by their ASCII
// character: 'A'..'Z', '0'..'9', '=', '-', '+' (with ACC_KEYPAD: the keypad's plus and minus).
enum : int {
  KEY_F1 = 0x100,  // KEY_F1 + n - 1 is Fn, up to F12
  KEY_PAGE_UP = 0x120,
  KEY_PAGE_DOWN,
  KEY_DELETE,
  KEY_TAB,
  KEY_PAUSE,
};

struct TAccel {
  int Modifiers = 0;  // ACC_* bits
  int Key = 0;
  int Cmd = 0;
};

// The accelerator table of the resource id; empty for an unknown id. A key sends its command
// only while the command is enabled.
std::span<const TAccel> GetAccelTable(int id);

// ---- Toolbars ----

// The toolbar's buttons from left to right, one command each; 0 is a separator. Empty for an
// unknown id.
std::span<const int> GetToolbarButtons(int id);
