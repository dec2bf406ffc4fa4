#pragma once
// The GET of a controller that waits for data (HS_WAIT): it reads the controller's request and
// answers with one action (a raster row, a move, a stop step, a scan row, a vector block, a
// surface probe step, or nothing), and carries the pause and resume handshake. Runs inside
// MxCmd on the work thread; the worker's values are copied in under the work lock, worked on
// as locals and written back only when the link is still sound at the end, so a failed
// exchange repeats its step. The lock is never held across the line.

#include <cstdint>
#include <vector>

#include "link/wire/work_loop_data.h"
#include "link/work_state/pause_block.h"
#include "link/work_state/vector_ctl.h"
#include "link/worker/work_status.h"

// The worker's values one waiting-state exchange works on.
struct TWaitLocals {
  TWorkStatus Status;
  TPauseBlock Pause;
  TPauseBlock PauseRead;  // as copied in: what the window changes meanwhile is kept
  int32_t WFrame = 0;
  int32_t Impacts = 0;
  int32_t IsSaveOsc_FA = 0;
  TVectorCtl VecCtl;
  bool Prescan = false;  // MCMD_ENGRAVE with MC_ZPRESCAN
  // Save & Exit asked for the stop (IsShutdownReq): it gave the pause up to stop the controller
  // instead, so no new raster row goes out to be cut short by that stop.
  bool StopRequested = false;
  TWaitRequest Request;

  // ACT_SCAN: the row's x positions, set up before the action and sent behind it.
  std::vector<int32_t> ScanX;
};

// The whole exchange of HS_WAIT, after the state byte.
void ProcessWaitGet();

// Writes the action code with its CRC and reads the ack; then, unless the code is ACT_NULL or
// ACT_VEC, ActData with its CRC and the ack. 1 or 0, the failure kept in the link.
int SendAction(uint8_t act, const TActData& data);

// Records where the machine paused (ResumeFrame, the pause position) from the request into the
// vector-control record.
void SetPausePoint(const TWaitRequest& request, TVectorCtl& vc);
