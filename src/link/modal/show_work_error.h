#pragma once
// Tells the user how a machine command ended, from the user-interface thread once the command
// has ended: the message of a failed command, or the questions of the settings that differ.

// Shows the message of exitCode (hubErr and detail for EXIT_ERROR) in an error box captioned
// with the machine port, and returns 1. An A-drive write-register fault instead offers to
// switch the A drive off in the options. EXIT_SETDIF asks whether to take the controller's
// settings (Yes takes them into the options in force) and EXIT_BOARDDIF asks the board
// question; the answer becomes the worker's settings-taken flag, and 0 is returned, as for the
// exit codes that need no message.
int ShowWorkError(int exitCode, int hubErr, int detail);
