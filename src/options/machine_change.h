#pragma once
// What accepted options do to the scanned workpiece surface: the grid was measured with the
// machine as it was set up, so a changed machine part (or the dialog's forced machine step)
// closes it and deletes its file, whatever the user answered about writing the setup to the
// machine.

class TOptions;

// Called once the options in force are the accepted ones; opening is the copy taken when the
// dialog opened. True when the scan grid was dropped.
bool DropScanGridOnMachineChange(const TOptions& opening, bool forceMachineStep);
