#pragma once
// Gives the trace set's key values and progress words that the builder's tests set back as
// they were, so that no test leaks them into the next one.

#include "trace/frame_set.h"

class TTraceKeyGuard {
 public:
  TTraceKeyGuard()
      : Rect(gFrameSet.Rect),
        CpStep(gFrameSet.CpStep),
        GridStepX(gFrameSet.GridStepX),
        MtMode(gFrameSet.MtMode),
        CombM(gFrameSet.CombM),
        ToneMask0(gFrameSet.ToneMask0),
        ToneMask1(gFrameSet.ToneMask1),
        RampSteps(gFrameSet.RampSteps),
        RampTime(gFrameSet.RampTime),
        StagesDone(gFrameSet.StagesDone.load()),
        StagePercent(gFrameSet.StagePercent.load()) {}
  ~TTraceKeyGuard() {
    gFrameSet.Rect = Rect;
    gFrameSet.CpStep = CpStep;
    gFrameSet.GridStepX = GridStepX;
    gFrameSet.MtMode = MtMode;
    gFrameSet.CombM = CombM;
    gFrameSet.ToneMask0 = ToneMask0;
    gFrameSet.ToneMask1 = ToneMask1;
    gFrameSet.RampSteps = RampSteps;
    gFrameSet.RampTime = RampTime;
    gFrameSet.StagesDone = StagesDone;
    gFrameSet.StagePercent = StagePercent;
  }
  TTraceKeyGuard(const TTraceKeyGuard&) = delete;
  TTraceKeyGuard& operator=(const TTraceKeyGuard&) = delete;

 private:
  const TRect Rect;
  const int32_t CpStep, GridStepX, MtMode, CombM, ToneMask0, ToneMask1, RampSteps, RampTime;
  const int32_t StagesDone, StagePercent;
};
