#pragma once
// The main window's placement as the state file keeps it: how it is shown (normal, minimised,
// maximised) and its normal rectangle, the window's area without its frame.

#include "common/config/ini_state.h"

class QWidget;

TWinPlacement GetFramePlacement(const QWidget& window);
// Gives the window its normal rectangle, brought onto the screens there are now
// (FitRectOntoScreens), and shows it as the placement says.
void ShowWithPlacement(QWidget& window, const TWinPlacement& placement);
