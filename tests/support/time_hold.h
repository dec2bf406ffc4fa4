#pragma once
// Holds on a test's scaled clock (test_clocks.h). A peer that answers the program on its own
// thread (the simulated controller) registers one: while it is working on an answer, or bytes
// wait on the line between the two, the clock's time stands still. A starved thread on a busy
// machine then costs real time only, never the program's time-outs.

class ITimeHold {
 public:
  virtual ~ITimeHold() = default;
  // True while the clock must not move; called from any thread, often.
  virtual bool HoldsTime() = 0;
};

void AddTimeHold(ITimeHold* hold);
void RemoveTimeHold(ITimeHold* hold);
// Whether any registered hold stops the clock now.
bool IsTimeHeld();
