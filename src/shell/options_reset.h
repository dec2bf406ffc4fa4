#pragma once
// The steps of "Reset options..." that need no window: the board the defaults are made for,
// read from the controller where one answers, and the files of the running configuration that
// go with the old settings.

// The board and drive kind the defaults are made for. FromMachine: the controller's setup was
// read (or differed only in settings or board), so its header names them; else the options'
// own. Stop: the controller speaks another version (message shown): nothing is to be reset.
struct TResetBoard {
  int BoardIC = 0;
  int DriveIC = 0;
  bool FromMachine = false;
  bool Stop = false;
};
// With a usable port (checked quietly) the setup is read without the runner's own message.
TResetBoard ReadResetBoard();

// Deletes the scan grid's and the working files ("imgg", "imgc", "imgcs", "imgcw" of the
// running configuration), the twelve numbered working layouts and the state file, and empties
// the state kept between runs and the recent list.
void DeleteResetStateFiles();
// Deletes the running configuration's configuration file and sets the options to the defaults
// of the board and drive, keeping the work mode and the machine port.
void ResetOptionsToDefaults(int boardIC, int driveIC);
