#pragma once
// The question asked when the controller reports another board or drive kind than the options
// (EXIT_BOARDDIF): whether to take the controller's board settings. It names both boards: the
// controller's as its last header reported it, and the program's from the options dialog's
// edit copy while that dialog is open, else from the options in force.

#include <string>

// Set by the options dialog while it is open.
void SetOptionsDlgOpen(bool open);
bool IsOptionsDlgOpen();

// Question 1171 with the board names: the controller's first.
std::string FormatBoardQuestion(int mxBoardIC, int mxDriveIC, int boardIC, int driveIC);

// True when the user chose to take the controller's settings.
bool AskTransferBoardSettings();
