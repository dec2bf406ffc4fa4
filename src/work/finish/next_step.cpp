/*
 * Builds step records and carries them out. Each builder starts from a default TNextStep and fills
 * in just what its call takes, so untouched fields keep defaults such as MInf -1 and Result 1.
 * RunNextStep turns a record into the real call, unless a runner held in Runner() takes it
 * instead.
 */
#include "work/finish/next_step.h"

#include <utility>

#include "common/frame/main_frame.h"
#include "work/frame/work_frame.h"
#include "work/frames/frame_panel_work.h"
#include "work/moves/move_machine.h"
#include "work/moves/start_work.h"
#include "work/start/process_start.h"
#include "work/start/work_start.h"

namespace {

// The function-local static is built on first use, so the runner exists whatever the order in
// which other static objects are initialised.
TNextStepRunner& Runner() {
  static TNextStepRunner runner;
  return runner;
}

// The continue dialog opens over the window; the task waits there for the operator.
int ShowContinueDlg(const TNextStep& step) {
  if (!step.Mill && gMainFrame && gMainFrame->IsFramePanelOpen()) StopFramePanelContour();
  WorkFrame().ShowContinueDlg(step.Frame, step.Mill);
  return 1;
}

}  // namespace

TNextStep NoStep(int result) {
  TNextStep s;
  s.Result = result;
  return s;
}

TNextStep StepStartWork(int mcmd) {
  TNextStep s;
  s.Call = TNextCall::StartWork;
  s.MCmd = mcmd;
  return s;
}

TNextStep StepMove(int32_t x, int32_t y, int32_t z, uint32_t flags, int32_t nextAction,
                   int32_t minf) {
  TNextStep s;
  s.Call = TNextCall::MoveMachinePos;
  s.X = x;
  s.Y = y;
  s.Z = z;
  s.Flags = flags;
  s.NextAction = nextAction;
  s.MInf = minf;
  return s;
}

TNextStep StepMoveToFrame(int32_t frame, int32_t traceId, uint32_t flags, int32_t nextAction,
                          int32_t z) {
  TNextStep s;
  s.Call = TNextCall::MoveToTraceFrame;
  s.Frame = frame;
  s.TraceId = traceId;
  s.Flags = flags;
  s.NextAction = nextAction;
  s.Z = z;
  return s;
}

TNextStep StepPrepareStart(int32_t traceId, int32_t minf, uint32_t flags, int32_t frame) {
  TNextStep s;
  s.Call = TNextCall::PrepareStartWork;
  s.TraceId = traceId;
  s.MInf = minf;
  s.Flags = flags;
  s.Frame = frame;
  return s;
}

TNextStep StepProcessStart(int mcmd, int32_t traceId, int32_t frame, int32_t minf,
                           uint32_t flags) {
  TNextStep s;
  s.Call = TNextCall::ProcessStartWork;
  s.MCmd = mcmd;
  s.TraceId = traceId;
  s.Frame = frame;
  s.MInf = minf;
  s.Flags = flags;
  return s;
}

TNextStep StepCall(TNextCall call) {
  TNextStep s;
  s.Call = call;
  return s;
}

TNextStep StepContinueDlg(int32_t frame, bool mill) {
  TNextStep s;
  s.Call = TNextCall::ContinueDlg;
  s.Frame = frame;
  s.Mill = mill;
  return s;
}

int RunNextStep(const TNextStep& step) {
  // This test comes before the runner, so an installed runner is not handed steps that start
  // nothing.
  if (step.Call == TNextCall::None) return step.Result;
  if (Runner()) return Runner()(step);
  switch (step.Call) {
    case TNextCall::None: return step.Result;
    case TNextCall::StartWork: return StartWork(step.MCmd);
    case TNextCall::ProcessStartWork:
      return ProcessStartWork(step.MCmd, step.TraceId, step.Frame, step.MInf, step.Flags);
    case TNextCall::PrepareStartWork:
      return PrepareStartWork(step.TraceId, step.MInf, step.Flags, step.Frame);
    case TNextCall::StartMillWork: return StartMillWork();
    case TNextCall::StartMillFromPoint: return StartMillFromPoint();
    case TNextCall::MoveMachinePos:
      return MoveMachinePos(step.X, step.Y, step.Z, step.Flags, step.NextAction, step.MInf,
                            nullptr);
    case TNextCall::MoveToTraceFrame:
      return MoveToTraceFrame(step.Frame, step.TraceId, step.Flags, step.NextAction, step.MInf,
                              step.Z, nullptr);
    case TNextCall::ContinueDlg: return ShowContinueDlg(step);
  }
  // Reached by a value outside the enumerators, such as NEXT_ENGRAVE_LAYER with 100: it matches no
  // case and gives Result, 1 by default, so ProcessNextAction has to handle that step before
  // calling here.
  return step.Result;
}

// The runner is stored without a lock and stays until replaced, so anything it captures by
// reference must live as long.
void SetNextStepRunner(TNextStepRunner runner) { Runner() = std::move(runner); }
