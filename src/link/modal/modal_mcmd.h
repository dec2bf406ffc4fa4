#pragma once
// Running one machine command from the user-interface thread and waiting for its end. While
// the thread runs, the waiting side keeps the communication-error dialog: when the thread
// reports a link error and waits for the user, the dialog shows the time left; Esc, the
// dialog's Stop button or the time running out make the thread give up (RsErrStopFlag).
//
// The windows belong to the user interface, which supplies them through IModalMCmdHost: the
// main window installs its host while it exists; without one (tests, the command line) the
// same loop runs with no windows.

#include <cstdint>

// Flags of DoModalMCmd.
enum : unsigned {
  MODAL_SHOW_ERROR = 0x1,      // show the error of a failed command
  MODAL_MAGNET_CHECK = 0x2,    // in engraving, stop the magnet-test engine first
  MODAL_MAGNET_WARN = 0x4,     // with MODAL_MAGNET_CHECK: an engine that does not stop is reported
  MODAL_ESC_REMOTE = 0x8,      // keep the escape-remote dialog up to date while waiting
  MODAL_KEEP_EXIT_CODE = 0x10  // keep the exit code after showing the error
};

class IModalMCmdHost {
 public:
  virtual ~IModalMCmdHost() = default;
  // The command starts: the wait cursor shows, and the user's input waits until EndWait
  // (nothing else starts meanwhile); only the communication-error dialog takes input.
  virtual void BeginWait() = 0;
  // The command has ended: the wait cursor goes and the input kept meanwhile is delivered.
  virtual void EndWait() = 0;
  // Shows the communication-error dialog, or refreshes it, with the time left in ms (-1: no
  // limit); the wait cursor goes while it is up. The dialog's Stop button sets
  // gWorkThread.Handshake.RsErrStopFlag.
  virtual void ShowRsErrorDlg(int remainingMs) = 0;
  virtual void CloseRsErrorDlg() = 0;
  // True once for an Esc the user pressed in the dialog's time since the last call.
  virtual bool TakeEscape() = 0;
  // Shows, keeps or closes the dialog asking for the machine's remote to go to its main menu,
  // by the worker's escape-remote request.
  virtual void UpdateEscRemoteDlg() = 0;
  // Lets the user interface run for about ms.
  virtual void Pump(uint32_t ms) = 0;
  // Reports a command that ended without EXIT_DONE.
  virtual void ShowWorkError(int exitCode, int hubErr, int detail) = 0;
  // Refreshes the tool panels after the command.
  virtual void UpdateToolDlgs() = 0;
};

// Runs the command and waits for it. port: the machine port for this command instead of
// MxPort (-1, MX_PORT_OF_OPTIONS: MxPort); the options in force keep their own.
// showRsErrTimeMs: how long the communication-error dialog waits for the link to recover (-1:
// the option TimeRsErr; 0: no dialog, a link error gives up at once).
// 1 when the command ended with EXIT_DONE and the user did not give up; else 0 (also when a
// previous command did not end within 500 ms).
int DoModalMCmd(int mcmd, unsigned flags, int port, int showRsErrTimeMs, IModalMCmdHost& host);
// The same with the installed host; without one, no dialog shows: Esc comes from the
// user-interface services, and a failed command's message (MODAL_SHOW_ERROR) is shown through
// them (ShowWorkError).
int DoModalMCmd(int mcmd, unsigned flags, int port, int showRsErrTimeMs);

// The main window's host (null: none), installed while the window exists.
void SetModalMCmdHost(IModalMCmdHost* host);
IModalMCmdHost* GetModalMCmdHost();
