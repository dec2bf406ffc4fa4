#pragma once
// While the machine search asks a machine, the board its header reports is not compared with
// the options in force: a machine of another board is still found. A command of the search
// that ended with a settings or board difference leaves its end for the idle processing, which
// would offer to take the settings of a machine the search only asked: that end is consumed.

#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"

class TMxSearchMark {
 public:
  explicit TMxSearchMark(int mcmd) : MCmd(mcmd) { gWorkThread.Link.IsMxSearch = true; }
  ~TMxSearchMark() {
    TWorkThread& w = gWorkThread;
    w.Link.IsMxSearch = false;
    const int exit = w.Results.MCmdExitCode;
    if (w.Command.MCmd == MCmd && (exit == EXIT_SETDIF || exit == EXIT_BOARDDIF))
      w.Flags.IsFinished = false;
  }
  TMxSearchMark(const TMxSearchMark&) = delete;
  TMxSearchMark& operator=(const TMxSearchMark&) = delete;

 private:
  const int MCmd;
};
