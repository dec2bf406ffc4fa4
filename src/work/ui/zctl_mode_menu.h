#pragma once
// The surface-level mode's popup menu of the start dialogs, opened under the mode button.

class QWidget;

// The mode picked in the menu, or the current one when nothing was picked.
int TrackZCtlModeMenu(QWidget* button, int current);
