#pragma once
// The steps of the working-state exchange (HS_WORK) after the state record: the changed values
// of a vector or milling job and of a raster job, the input-contour events and the edge scan.
// Each works on the pause block copy of its exchange, which the caller writes back when the
// link is sound at the end; text gets the pieces the command log prints behind the state.
// False when the exchange failed (the failure is kept in the link).

#include <cstdint>
#include <string>

#include "link/wire/mx_state.h"
#include "link/work_state/pause_block.h"

// Mask bits of the changes made on the PC side (MThPcMask) and reported by the controller.
enum : uint32_t { MTH_TONES0 = 0x1, MTH_TONES1 = 0x2, MTH_SPEED = 0x4 };
// Added to the PC's control word while the user asks the controller to pause.
inline constexpr uint32_t MTH_PAUSE_REQ = 0x800;

// State flags of the working state.
enum : uint32_t {
  MXS_SPND_LOAD_BASE = 0x40000,  // the fourth word is the spindle-load base
  MXS_ESCAN_PAUSED = 0x80000,
  MXS_ESCAN_RESUMED = 0x100000,
  MXS_ESCAN_POINT = 0x200000  // an edge-scan point follows
};

// Detail words of the working state.
inline constexpr uint16_t DETAIL_ESCAN_IDLE = 20;
inline constexpr uint16_t DETAIL_RELIEF_FLAG = 61;

bool ProcessWorkVec(TPauseBlock& pause, std::string& text);
bool ProcessWorkBmp(TPauseBlock& pause, std::string& text);
// Input-contour event of an MCMD_ICONT without an edge scan.
bool ProcessPcICont(const TMxState& s);
// Edge-scan exchange of an MCMD_ICONT with an edge-scan record.
bool ProcessPcEScan(const TMxState& s, TPauseBlock& pause);

// Logs the text when logging is on.
void LogWorkText(const std::string& text);
