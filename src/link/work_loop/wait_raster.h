#pragma once
// The waiting-state step of a raster engraving or a positioning command: the frame WFrame of
// the work trace as an action (a raster row with its packed dot row, a move, a scan row, the
// end), sent, and WFrame moved on. While the job stands paused it offers ACT_NULL and keeps
// WFrame; the first action after the resume carries AF_RESUME and clears the pause block.

#include <cstdint>

#include "link/work_loop/wait_exchange.h"

// act and data receive what was sent. False when the link failed or the frame could not be
// read (protocol error 1).
bool ProcessWaitRaster(TWaitLocals& l, uint8_t& act, TActData& data);
