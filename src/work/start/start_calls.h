#pragma once
// What starting a task asks of the machine moves, the coordinate query and the port check. The
// start goes through this one table so that its own decisions can be followed without a
// machine: the program's version (StartCalls() without an installed one) calls the real
// functions; a test installs its own and sees what the start asked for.

#include <cstdint>

#include "link/wire/mx_state.h"

class IStartCalls {
 public:
  virtual ~IStartCalls() = default;
  virtual int ReadMachineCoords(int32_t minfCmd, bool portChoice, bool checkRef) = 0;
  virtual int CheckMachineRef(int32_t minfCmd, bool portChoice) = 0;
  virtual int CheckMillStartPos(bool query, bool flag, bool xyOnly) = 0;
  virtual int AskWpzWarn(bool restart, int32_t frame, int32_t traceKind, uint32_t flags,
                         bool* askFlag) = 0;
  virtual int MoveMachinePos(int32_t x, int32_t y, int32_t z, uint32_t flags, int32_t nextAction,
                             int32_t minfCmd, const TMxState* state) = 0;
  virtual int MoveToTraceFrame(int32_t frame, int32_t traceKind, uint32_t flags,
                               int32_t nextAction, int32_t minfCmd, int32_t z,
                               const TMxState* state) = 0;
  virtual int StartWork(int mcmd) = 0;
  virtual int CheckMxPort(bool quiet) = 0;
  virtual int DoMCoordInfo(int32_t minfCmd, unsigned flags, int port, int showRsErrTimeMs) = 0;
};

// The installed table, or the program's own.
IStartCalls& StartCalls();
// Installs a table (null: the program's own again).
void SetStartCalls(IStartCalls* calls);
