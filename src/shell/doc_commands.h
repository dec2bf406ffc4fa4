#pragma once
// The document's commands as the main frame runs them: opening from the recent list, and undo.

#include <functional>
#include <string>

#include "common/config/recent_open.h"

// File > Open and the framework's open: the save question first, then the file dialog of the
// work mode when there is no path.
constexpr int OPEN_FROM_FRAME = 6;
// The recent list opens without a save question of the open: it asked already.
constexpr int OPEN_FROM_RECENT = 2;

// The steps of opening a recent document through gDoc; ready once start-up has finished.
TRecentOpenSteps MakeRecentOpenSteps(bool ready, std::function<void()> updateMenu);

// Undo, Redo and "Undo to open file" in the engraving mode, Undo and Redo of the relief in relief
// scanning; milling has nothing to undo.
void RunUndoCommand(int id);
