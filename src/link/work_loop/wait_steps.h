#pragma once
// The steps of the waiting-state exchange beside the raster frames and the vector blocks: the
// stop step of probing, magnet check and tool change, the surface probes of relief scanning,
// the scan rows of a scan-grid trace and the prescan Z values of a raster row. Each works on
// the exchange's locals (wait_exchange.h); failures stay in the link's error state.

#include <cstdint>

#include "link/work_loop/wait_exchange.h"
#include "trace/frames/frame.h"

// MCMD_TOUCH, MCMD_MGCHECK, MCMD_SWTOOL: the stop step, sent. Other kinds send nothing.
// act receives the code sent. False when the link failed.
bool ProcessWaitStop(TWaitLocals& l, uint8_t& act, TActData& data);

// MCMD_SURF: the relief decides the action, it is sent, and after ACT_MOVE or ACT_STOP the
// probed heights are read into the relief. False when the link failed or the controller's run
// was refused (more heights than its buffer holds, or cells outside the relief: protocol error
// 13); nothing is stored then.
bool ProcessWaitSurf(TWaitLocals& l, uint8_t& act, TActData& data);

// ACT_SCAN before it is sent: the scan grid's x positions for the frame's row (kept in
// l.ScanX), the row's x and y and the flags. False (protocol error 13) when the row cannot be
// set up.
bool PrepareScanRow(TWaitLocals& l, const TFrame& frame, TActData& data);
// ACT_SCAN after ActData went out: the x positions, the controller's Z values of the row
// scanned before and the confirmation; then the scan grid takes that row (the worker's
// scan-incomplete flag when it cannot) and the frame's line becomes the row the next values
// belong to. False when the link failed or a count was refused; the grid then stays as it was.
bool ExchangeScanRow(TWaitLocals& l, const TFrame& frame, const TActData& data);

// Attaches the prescan Z values of the frame to a raster row or move: fills the worker's
// prescan buffer and sets AF_ZPRESCAN and the count in data. curZ: the controller's z.
void ProcessZPrescanBuf(TWaitLocals& l, int32_t frame, TActData& data, int32_t curZ);
// Sends the prescan buffer behind a row or move when data asks for it (ZCtlMode 1,
// AF_ZPRESCAN, a count). 1 sent or nothing to send, 0 when the link failed.
int SendPrescanBuf(const TActData& data);
