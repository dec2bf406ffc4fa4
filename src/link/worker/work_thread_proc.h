#pragma once
// The life of one machine command on the work thread: open the link, drive the controller
// through the command's sequence of PC commands, pick the exit code and close the link. Every
// step keeps its state in the worker object (gWorkThread) and reads the options the command
// was started with (gWorkThread.Opt).

// The thread body: InitWork, then DoWork when it succeeded, always StopThreadWork. Returns the
// exit code (EXIT_*).
int WorkThreadProc();

// Resets the command's state and opens the link of the port in the options (MxPort, else
// LastMxPort): a USB machine or COM1..COM100. 0 when the command must not run: work already
// runs, or the port is neither or does not open (the command then ends with EXIT_RSNOACCESS).
int InitWork();

// The command sequence of the current kind: VIEW and RESET, then the service command's
// exchange, or for a work command the setup loop (START until the controller waits for the
// command block), the GET polls that send the block, and the work loop.
void DoWork();

// MxCmd; for MCMD_INFO a failed exchange is repeated (while the communication-error dialog is
// not allowed) until tries, counted first, reaches the worker's INFO tries.
int DoWorkCmd(int pcCmd, int& tries);

// Stops the controller's work: STOP and VIEW, a poll period apart, while it is busy, waits for
// the block, waits for data or works. 1 when it left those states, 0 when a command failed.
int DoStopCmd();

// Picks the exit code from the command's flags and the controller's last state, keeps the end
// record, closes the link and marks the thread finished. Returns 1.
int StopThreadWork();
