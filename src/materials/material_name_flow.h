#pragma once
// The "Save material" dialog's work, apart from its window: what it shows, what Yes saves or
// renames, what No restores, and the save-material flow that runs the dialog.

#include <string>

// Flags of the dialog.
constexpr int MTN_RENAME = 1;          // only the layer material's name changes
constexpr int MTN_RESTORE = 2;         // No restores the layer's material from its entry
constexpr int MTN_REFRESH_VIEW = 4;    // No refreshes the view
constexpr int MTN_RESTORE_BUTTON = 8;  // No reads "Restore", enabled only with a difference
constexpr int MTN_SAVE_NEW = MTN_RESTORE | MTN_REFRESH_VIEW;

constexpr size_t MTN_MAX_TEXT = 199;

struct TMtNameDlgInit {
  std::string Name;       // the layer material's name, empty for "New_Material"
  bool NoIsRestore = false;
  bool NoEnabled = true;
};

// What the dialog shows when it opens.
TMtNameDlgInit MtNameDlgInit(int flags);
// Yes with the edit's text: true when the dialog ends (saved or renamed); false when it stays,
// text then being what the edit shows.
bool MtNameDlgYes(int flags, std::string& text);
// No: restores the layer's material with MTN_RESTORE.
void MtNameDlgNo(int flags);

// Runs the dialog with the flags, then recomputes the current layer's difference bits and
// refreshes the materials panel; the dialog's answer (1 saved, 3 No, 2 Cancel).
int AskMaterialName(int flags);
