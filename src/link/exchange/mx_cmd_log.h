#pragma once
// The log entry of one successful PC-command exchange: "CMD_PC_%s (0x%02X), HS_%s (0x%02X)"
// with the command and the controller's state answer, then by that state what the exchange
// carried: for GET in HS_SETUP the setup dump, the task and the coordinate text; in HS_WAIT the
// frames, the action and its data as the GET left them in the worker's CmdLog; in HS_WORK the
// coordinate text; in HS_ERROR the error word with its detail and the coordinate text. The
// GET's own text (CmdLog.Extra) comes last. Written time-stamped to the shared log buffer;
// nothing while logging is off.

#include <string>

class TWorkThread;

void LogMxCmdState(int pcCmd);

// The entry LogMxCmdState writes for w, without the time prefix. The caller holds the work lock
// or owns the worker's records.
std::string FormatMxCmdState(const TWorkThread& w, int pcCmd);
