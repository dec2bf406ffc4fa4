#pragma once
// The worker object: the state that the work thread, the remote-keyboard thread and the
// user-interface thread share while machine commands run, one command per thread life.
// It also carries the log's buffers and lock (TWorkLog).
//
// Lock order: the work lock may be held while the log lock is taken, never the reverse.
//
// The shared state is the records of TWorkShared (work_records.h): flags that one thread sets
// and another polls are atomics, everything else is read and written under the work lock.
// The work thread reads its settings from Opt, the copy of the options taken when its command
// was started, so the options dialog may assign XOptions at any time. The only things it writes
// into XOptions are the machine id (StoreMachineId) and the spent request of the magnet test
// (ClearSaveOscFA), under the work lock: whoever assigns or copies the whole of XOptions while
// a command may run holds the work lock for it.

#include <cstdint>
#include <mutex>

#include "common/log/log.h"
#include "common/options/options_record.h"
#include "link/worker/work_records.h"

class TWorkThread : public TWorkLog, public TWorkShared {
 public:
  TWorkThread();

  // Reopens the log file of the running configuration, truncated or appended to. Refused
  // (0) while a machine command runs or is about to start, or while the "Resume Job" dialog
  // is open; the log then stays as it was. Else 1 when the file opened.
  int OpenLog(bool append);

  // Gives every record of TWorkShared and the options copy their start values, as when the
  // program starts, and the move record the axis timer periods of the options in force; the log
  // is kept. For tests, so that none sees what the one before left in the worker.
  void Reset();
  // Zeroes the worker's setup block and fills it from the options (for a setup write).
  void LoadSetupFromOptions(const TOptions& o);
  // The hub state of the last exchange, in HubState and in the work status.
  void SetHubState(int state);
  // A copy of the work status, taken under the work lock.
  TWorkStatus GetWorkStatus();
  // The machine id the controller reported (VIEW, INFO): the setup header of the command's
  // options and of the options in force, which the options dialog shows after the command.
  // Written under the work lock.
  void StoreMachineId(int32_t id);
  // The magnet test's request to keep the oscillogram's frequency and amplitude went to the
  // controller: the option is cleared in the command's options and in those in force. Under
  // the work lock.
  void ClearSaveOscFA();
  // Logs the controller's pause (pause 1) or the resume asked for (pause 0) with the key that
  // asked for it: "MxPauseFlag = %d (PauseResumeKey=0x%02X, IsVecChDir=%d,
  // StateEventMask=0x%02X)\n" (MxResumeFlag for a resume), without time prefix, to the shared
  // buffer. Nothing while logging is off.
  void LogPauseResumeFlag(int pause, int key);

  // Guards the command's shared records that are not atomics. It is held only to copy records
  // in or out, never across a read or write on the link, a sleep or a wait for the user, so
  // whoever takes it (the user interface on its polls) waits no longer than such a copy.
  // Recursive: a store that takes it may run inside another that holds it.
  std::recursive_mutex WorkLock;

  // The options in force for the running command.
  TOptions Opt;
};

extern TWorkThread gWorkThread;

// The log sink (gLogSink) of the message boxes and the machine link. Nothing while logging is
// off. With ui the text goes to the user-interface buffer; otherwise to the shared buffers,
// time-stamped when asked.
void LogSinkProc(const char* text, bool ui, bool timeStamp);
