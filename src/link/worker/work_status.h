#pragma once
// The controller's state as the user interface sees it (TWorkStatus), and the coordinate
// request of the INFO exchange (TMCoordInfo). Both live in the worker object; the user-
// interface thread copies the work status whole under the work lock.

#include <array>
#include <cstdint>

#include "link/wire/mx_codes.h"
#include "link/wire/mx_state.h"

// Display values the user-interface thread computes on its copy (MxPosToDsp).
struct TWorkStatusDsp {
  int32_t X = 0, Y = 0, Z = 0;
  int32_t W4 = 0;
  uint32_t Flags = 0;
  int32_t Detail = 0;
  int32_t Index = 0;  // frame or line index
  bool operator==(const TWorkStatusDsp&) const = default;
};

struct TWorkStatus {
  int32_t WFrame = 0;     // frame of the running command when the record came
  TMxState State;         // the last state record: words, flags, detail and error words
  int32_t WorkTimeMs = 0;  // accumulated by the work loop while the job is not paused
  int32_t RowAdvSum = 0;   // row advances of the raster lines sent, steps
  double DistEstimate = 0;  // distance estimate of the engraving
  int32_t HubState = HS_DISABLE;
  int32_t HubErr = 0;  // OE_*
  TWorkStatusDsp Dsp;
  bool operator==(const TWorkStatus&) const = default;
};

struct TMCoordInfo {
  int32_t Cmd = MINF_RDWPZPOS;  // MINF_*
  int32_t IsMInf_Ready = 0;     // the reply arrived
  int32_t IsMInf_WrAbsMode = 0;  // absolute-coordinates flag sent with MINF_WRWPZPOS
  std::array<int32_t, 3> xyz_wpz{};  // workpiece zero point, steps
  std::array<int32_t, 3> xyz_pos{};  // a position, steps
  bool operator==(const TMCoordInfo&) const = default;
};

// Fills the display part of a copy of the work status (on the user-interface thread): the
// position relative to the workpiece zero point (Y upwards in milling), the frame or toolpath
// command the machine is at, and copies of the fourth word, the flags and the detail word.
// Before the controller works a vector job's frames (or once it has left them), the position
// shown is the toolpath command's at that index, where the job goes on. Reads the command's
// records under the work lock.
void MxPosToDsp(TWorkStatus& st);
// The same from the controller's report alone, the position always the controller's: for the
// work thread, which must not walk the toolpath's lines beside the user interface.
void MxPosToDspReported(TWorkStatus& st);
