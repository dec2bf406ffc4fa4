#pragma once
// Motor-drive defaults by machine type and the defaults that follow a change of board.

class TOptions;

// Sets the MDrive bytes, the milling start speeds, accelerations and maximum speeds and the
// fast milling feed to the defaults of the record's MDriveType on its BoardIC and DriveIC.
// Types 1 and 2 are the light mill and the mill; types 0 and 3 take the board's defaults.
// Callers pass 1 as the second argument; no value changes what is set.
void RecalcMachineCfg(TOptions& o, int);

// Brings the divider words and the board-dependent switches in line with a board and drive
// variant; with reset the dividers start from the widest codes and the motor-drive values
// from their defaults.
void SetDriveDefaultsByBoard(int boardIC, int driveIC, TOptions& o, bool reset);
