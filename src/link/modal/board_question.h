#pragma once
// The question asked when the controller reports another board or drive kind than the options
// (EXIT_BOARDDIF): whether to take the controller's board settings. Stands in for the options'
// own board question, which shows both kinds (docs/stand-ins.md).

// True when the user chose to take the controller's settings.
bool AskTransferBoardSettings();
