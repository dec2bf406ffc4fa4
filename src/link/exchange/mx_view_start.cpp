// The state record's exchange, and the VIEW and START exchanges that end with it.

#include <mutex>

#include "common/files/le_bytes.h"
#include "link/exchange/mx_header.h"
#include "link/exchange/mx_identity.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/worker/work_thread.h"

// Decodes only after the whole block and its CRC have passed, so on 0 the caller's s is untouched.
int ReadMxState(TMxState& s) {
  uint8_t bytes[MX_STATE_SIZE] = {};
  if (!MxReadReply(MX_STATE_SIZE, bytes)) return 0;
  s = DecodeMxState(bytes);
  return 1;
}

// Frame, record and hub error change under one lock, so a reader holding it never sees a frame
// paired with another record.
void CopyMxState(TWorkStatus& status, const TMxState& s) {
  std::lock_guard lock(gWorkThread.WorkLock);
  status.WFrame = gWorkThread.Loop.WFrame;
  status.State = s;
  status.HubErr = s.Err;
}

void ProcessCmdPcView() {
  TWorkThread& w = gWorkThread;
  TraceEp(201);
  if (!ReadSetupHeader()) return;
  TraceEp(202);
  uint8_t id[4] = {};
  if (!MxReadReply(sizeof id, id)) return;
  NoteMachineId(GetLe32(id));
  // Stored before the state record is read, so the id is kept even when that read fails.
  w.StoreMachineId(GetLe32(id));
  TraceEp(203);
  TMxState s;
  if (!ReadMxState(s)) return;
  TraceEp(204);
  CopyMxState(w.WorkStatus, s);
  TraceEp(205);
}

void ProcessCmdPcStart() {
  TWorkThread& w = gWorkThread;
  TraceEp(280);
  uint8_t request[MX_START_REQUEST_SIZE] = {};
  {
    // The flags follow the command's task and layer, which the user interface sets.
    std::lock_guard lock(w.WorkLock);
    PutLe32(request, GetMCmdFlags(w.Command.MCmd));
  }
  PutLe32(request + 4, static_cast<int32_t>(w.Command.MCmd));
  // No acknowledgement byte is read after this block: the state record that follows is the
  // controller's answer.
  if (!MxXmitBlock(MX_START_REQUEST_SIZE, request, true, false, false)) return;
  TraceEp(281);
  TMxState s;
  if (!ReadMxState(s)) return;
  CopyMxState(w.WorkStatus, s);
  TraceEp(282);
}
