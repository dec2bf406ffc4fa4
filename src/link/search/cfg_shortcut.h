#pragma once
// The desktop shortcut of each configuration: a desktop entry "Vorblen 12.2(n).desktop" in the
// user's desktop folder that starts this program file with "-cfgn" in the data folder.
// Configuration 0 is the viewer configuration without a machine. Every failure is a 0 result;
// the callers decide what to show.

#include <string>

// "Vorblen 12.2(3)": the shortcut's name; the version is fixed, whatever the machine reports.
std::string CfgShortcutName(int cfgNumber);
// The shortcut file in the desktop folder; empty when there is no desktop folder.
std::string CfgShortcutPath(int cfgNumber);

// Writes the shortcut (the desktop folder is made when it is missing), executable by its
// owner; 1 when it was written whole.
int CreateCfgShortcut(int cfgNumber);
// 1 when the shortcut exists and starts this program with exactly "-cfgn" in exactly the data
// folder. exists: the file could be read as a desktop entry at all.
int CheckCfgShortcut(int cfgNumber, bool* exists = nullptr);
// Deletes the shortcut; a missing one is no error.
void DeleteCfgShortcut(int cfgNumber);
