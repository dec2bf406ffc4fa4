#pragma once
// Machine moves as short traces of move frames (TR_MOVE), started as MCMD_MOVEPOS with a next
// action that continues the task when the move has ended.

#include <cstdint>

#include "link/wire/mx_state.h"
#include "work/moves/move_flags.h"

// No Z move for MoveToTraceFrame.
constexpr int32_t NO_Z_MOVE = 2147483647;

// 1 when the move was started or was not needed, else 0. state: the machine state to move
// from with LOCKENDCOORDS (null: zero with the status word of MCmdEndCoords).
int MoveMachinePos(int32_t x, int32_t y, int32_t z, uint32_t flags, int32_t nextAction,
                   int32_t minfCmd, const TMxState* state);
// Moves to the first point of a trace frame.
int MoveToTraceFrame(int32_t frame, int32_t traceKind, uint32_t flags, int32_t nextAction,
                     int32_t minfCmd, int32_t z, const TMxState* state);
// ZFinishUpMkm in Z steps, rounded half away from zero.
int32_t GetZFinishUpSteps();
// The workpiece zero point lies within the machine's range; else message 602 when asked.
int CheckWpzRange(int32_t x, int32_t y, int32_t z, bool showMessage);
