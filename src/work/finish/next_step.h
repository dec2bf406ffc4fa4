#pragma once
// What the end of a command starts next, as a record: the decision of the chain (which call,
// with which arguments) kept apart from making the call, so that every choice of the next
// action can be checked without starting a machine command.

#include <cstdint>
#include <functional>

enum class TNextCall {
  None,               // nothing is started
  StartWork,          // StartWork(MCmd)
  ProcessStartWork,   // ProcessStartWork(MCmd, TraceId, Frame, MInf, Flags)
  PrepareStartWork,   // PrepareStartWork(TraceId, MInf, Flags, Frame)
  StartMillWork,      // StartMillWork()
  StartMillFromPoint, // StartMillFromPoint()
  MoveMachinePos,     // MoveMachinePos(X, Y, Z, Flags, NextAction, MInf, no state)
  MoveToTraceFrame,   // MoveToTraceFrame(Frame, TraceId, Flags, NextAction, MInf, Z, no state)
  ContinueDlg         // the continue dialog at Frame (the milling one with Mill)
};

struct TNextStep {
  TNextCall Call = TNextCall::None;
  int MCmd = 0;
  int32_t TraceId = -1;
  int32_t Frame = 0;
  int32_t MInf = -1;  // -1: no coordinate query
  uint32_t Flags = 0;
  int32_t X = 0, Y = 0, Z = 0;
  int32_t NextAction = 0;
  bool Mill = false;
  // The answer when nothing is started (Call None).
  int Result = 1;
  bool operator==(const TNextStep&) const = default;
};

TNextStep NoStep(int result);
TNextStep StepStartWork(int mcmd);
TNextStep StepMove(int32_t x, int32_t y, int32_t z, uint32_t flags, int32_t nextAction,
                   int32_t minf = -1);
TNextStep StepMoveToFrame(int32_t frame, int32_t traceId, uint32_t flags, int32_t nextAction,
                          int32_t z);
TNextStep StepPrepareStart(int32_t traceId, int32_t minf, uint32_t flags, int32_t frame);
TNextStep StepProcessStart(int mcmd, int32_t traceId, int32_t frame, int32_t minf,
                           uint32_t flags);
TNextStep StepCall(TNextCall call);
TNextStep StepContinueDlg(int32_t frame, bool mill);

// Makes the call of the step and gives its answer (Result for None).
int RunNextStep(const TNextStep& step);

// Tests watch the chain through this: while a runner is installed, RunNextStep hands every
// step to it instead of making the call. Empty restores the calls.
using TNextStepRunner = std::function<int(const TNextStep&)>;
void SetNextStepRunner(TNextStepRunner runner);
