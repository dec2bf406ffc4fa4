/*
 * Passes each request of a task start on to the global function of the same name, with arguments
 * and result unchanged, or lets an installed table take its place. StartCalls() chooses between
 * the two on each call, so a reference fetched before SetStartCalls still points at the earlier
 * table.
 */
#include "work/start/start_calls.h"

#include "link/modal/coord_info.h"
#include "link/ports/mx_port_check.h"
#include "work/moves/machine_coords.h"
#include "work/moves/move_machine.h"
#include "work/moves/start_work.h"

namespace {

class TProgramStartCalls final : public IStartCalls {
 public:
  // The leading :: in these bodies is needed: without it the name would find the member itself,
  // and the method would call itself without end.
  int ReadMachineCoords(int32_t minfCmd, bool portChoice, bool checkRef) override {
    return ::ReadMachineCoords(minfCmd, portChoice, checkRef);
  }
  int CheckMachineRef(int32_t minfCmd, bool portChoice) override {
    return ::CheckMachineRef(minfCmd, portChoice);
  }
  int CheckMillStartPos(bool query, bool flag, bool xyOnly) override {
    return ::CheckMillStartPos(query, flag, xyOnly);
  }
  int AskWpzWarn(bool restart, int32_t frame, int32_t traceKind, uint32_t flags,
                 bool* askFlag) override {
    return ::AskWpzWarn(restart, frame, traceKind, flags, askFlag);
  }
  int MoveMachinePos(int32_t x, int32_t y, int32_t z, uint32_t flags, int32_t nextAction,
                     int32_t minfCmd, const TMxState* state) override {
    return ::MoveMachinePos(x, y, z, flags, nextAction, minfCmd, state);
  }
  int MoveToTraceFrame(int32_t frame, int32_t traceKind, uint32_t flags, int32_t nextAction,
                       int32_t minfCmd, int32_t z, const TMxState* state) override {
    return ::MoveToTraceFrame(frame, traceKind, flags, nextAction, minfCmd, z, state);
  }
  int StartWork(int mcmd) override { return ::StartWork(mcmd); }
  int CheckMxPort(bool quiet) override { return ::CheckMxPort(quiet); }
  int DoMCoordInfo(int32_t minfCmd, unsigned flags, int port, int showRsErrTimeMs) override {
    return ::DoMCoordInfo(minfCmd, flags, port, showRsErrTimeMs);
  }
};

// Not owned: whoever installs a table must keep it alive until another one, or null, replaces it.
IStartCalls* gStartCalls = nullptr;

}  // namespace

// The program's table is a function static, so one object serves all callers and a reference to it
// stays good until the program ends.
IStartCalls& StartCalls() {
  static TProgramStartCalls program;
  return gStartCalls ? *gStartCalls : program;
}

void SetStartCalls(IStartCalls* calls) { gStartCalls = calls; }
