#pragma once
// The choice of the chain's next step when a command of a task has ended with EXIT_DONE: which
// command, move or start follows, from the finished kind, the task's trace, the work mode, the
// options and the state of the task. Nothing is changed here; ProcessNextAction makes the
// step and does what goes with it.

#include <cstdint>

#include "work/finish/next_step.h"

// Also a step: the engraving mode's layer chain (FinishEngraveLayer) follows.
constexpr TNextCall NEXT_ENGRAVE_LAYER = static_cast<TNextCall>(100);

// k: the finished command kind; nextAction: the stored next action, taken for a finished move.
// The rows with more to do than one call (the prescan touch, the milling continue, the
// tool-height report, the tool change) are ProcessNextAction's own and plan nothing here.
TNextStep PlanNextAction(int k, int32_t nextAction);

// Laser engraving on the prescan surface (ZCtlMode 1): the touch is followed by the prescan
// lift, which ProcessNextAction computes itself.
bool IsPrescanTouch();

// The touch's work command for the task's trace, or the continue dialog when the Frames panel
// or a continue owns the start.
TNextStep PlanWorkAfterTouch();
