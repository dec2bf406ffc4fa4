#pragma once
// A prepared start request becomes the first machine command of a task: the start dialog of
// the command and trace, the machine position read again, and either the move to the first
// frame (with a next action that continues the task) or the work command itself.

#include <cstdint>

// 1 when a machine command was started, 0 otherwise (the task's fields are then reset).
int ProcessStartWork(int startMCmd, int32_t traceId, int32_t startFrame, int32_t minfCmdStart,
                     uint32_t flags);
// Answers 1250 (to the workpiece zero point) and 1251 (to the machine reference) of a milling
// start dialog.
int MoveBeforeMillStart(int answer, bool scanGridForm, bool selectionForm);
// Milling goes on from the run's start line.
int StartMillFromPoint();
// The controller still holds the workpiece zero point (always on absolute machines); else
// message 609 and 0.
int CheckWpzKept();
