#pragma once
// The state of the work execution that the user-interface thread keeps between the commands of
// a task and between its idle passes: the chain's next action, the repeat pass, the task's Z
// values, the pending move, and what the work monitor showed and saved last. One instance,
// gWorkExec, written only on the user-interface thread (the work thread never reads it: what a
// command needs is copied into the worker before it starts).

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "link/work_state/work_state.h"
#include "work/exec/next_actions.h"

// Per-task Z values (steps, INT_MAX: no value), reset by every start. The touch bases the
// command block carries are the worker's own (gWorkThread.Command.ZTchBase, ZTchBasePScan).
struct TWorkTB {
  int32_t ZPosStart = INT_MAX;
  int32_t Dz_FocusToStart = INT_MAX;
  int32_t Dz_FocusToFirstFrame = INT_MAX;
  int32_t Dz_FocusToZMax = INT_MAX;
  bool operator==(const TWorkTB&) const = default;
};

// No safe Z lift.
constexpr int32_t NO_ZSAFE = static_cast<int32_t>(0x80000001u);

// The move MoveMachinePos computed last: its flags, the relative move in steps, the safe Z and
// the axis timer periods.
struct TMovePos {
  uint32_t Flags = 0;
  int32_t x = 0, y = 0, z = 0;
  int32_t zsafe = NO_ZSAFE;
  std::array<int32_t, 3> MoveVelTi{};
  bool operator==(const TMovePos&) const = default;
};

// The display part of the work status shown last (steps, controller words, frame).
struct TWorkPosShown {
  int32_t X = INT_MAX, Y = INT_MAX, Z = INT_MAX;
  int32_t W4 = 0;
  int32_t StateFlags = 0;
  int32_t Word16 = 0;
  int32_t Frame = INT_MIN;
  bool operator==(const TWorkPosShown&) const = default;
};

inline bool IsShownPos(const TWorkPosShown& s) { return s.X != INT_MAX; }

struct TWorkExec {
  // ---- The task chain ----
  int32_t NextAction = NEXTACTION_NONE;
  // The second pass of a repeat pass runs.
  bool IsSecondPass = false;
  // "Work/Process endlessly".
  bool IsProcessEndless = false;
  // A contour move is under way.
  bool IsContourMove = false;
  // NEXTACTION_REPEAT_STARTFRM repeats the whole start (else only the move to the frame).
  bool IsRestartAfterRef = false;
  // The saved speed of a resumed job is put back into the material at its start.
  bool IsRestoreWorkSpeed = false;
  // The task's record in the work list (-1 none).
  int32_t WorkListIndex = -1;
  TWorkTB WorkTB;
  TMovePos MovePos;

  // ---- Tool change ----
  int32_t ZToolPosRef = 0;            // 0: no reference tool yet
  int32_t ZToolPosWZeroZ = 1000000;   // 1000000: a new tool that has not milled yet
  int32_t ToolDz = 0;

  // ---- Task results kept beside the worker's ----
  // Sensor errors of the task (2 level sensor R, 4 magnet sensor T, 8 slope).
  int32_t SensorErrBits = 0;
  // The tool left the toolpath: the text shown when the stopped command is finished.
  bool IsMillErr = false;
  std::string MxErrText;
  // Accumulated work time of the task's finished commands, ms.
  int64_t WorkTimeAccumMs = 0;

  // ---- Work monitoring ----
  TWorkPosShown WorkPosShown;
  int32_t WorkStateFrameSaved = -1;
  double MillLenSaved = 0;
  uint32_t MillSaveTick = 0;
  // The relief scan's measured points when its work state was last saved.
  int32_t ReliefPointsSaved = 0;
  // The toolpath's length already passed (mm) and the command index it is summed up to.
  double MillLenDone = 0;
  int32_t MillLenIndex = 0;
  int32_t CurAmpCurve = 0;
  bool IsFeedOvrFromMx = true;
  // The tool-position check: off-path count, tick of the last check, position error.
  int32_t NMillMxDistErr = 0;
  uint32_t LastToolCheckTick = 0;
  bool IsMxPosErr = false;
  // The "please wait" box is shown, and the text id shown last for a tool change.
  bool IsWaitMsgShown = false;
  int32_t LastWaitTextId = 0;
  // Set at the frame's creation, by the options dialog and by the machine search.
  bool IsFirstShow = false;
  bool IsCloseRequested = false;
  bool IsCheckMRefPending = false;
  bool IsSaveExitReq = false;
  // A relief scan (MCMD_SURF) of the task ended with EXIT_DONE, and its work time (ms): the
  // relief is finished when the task ends, after its return move.
  bool IsReliefScanDone = false;
  int32_t ReliefScanTimeMs = 0;

  // ---- The start ----
  // Data acquisition of the magnet test during engraving (an option without a configuration
  // key; it needs the COM and the USB link at once).
  bool IsDataAcqOn = false;
  // ---- Work monitoring: what the monitor keeps beside the fields above ----
  // Work-state records saved by the task so far; its parity picks the file of the next save.
  uint32_t WorkStateSaveCount = 0;
  // The raster trace's pixel total and the frame count it was summed over (-1: not yet).
  int64_t RasterPixTotal = 0;
  int32_t RasterPixFrames = -1;
  // ---- The end of a command ----
  // The loaded work-state record (WorkStateBuf), null when none: what a stopped job keeps for
  // a later continue. Shared so that copies of this record compare by the loaded record.
  std::shared_ptr<TWorkState> WorkStateBuf;

  bool operator==(const TWorkExec&) const = default;
};

extern TWorkExec gWorkExec;

// Gives gWorkExec its start values (for tests and a new main frame).
void ResetWorkExec();
