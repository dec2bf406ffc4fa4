#pragma once
#include <cstdint>
#include <optional>
// Holds on a test's scaled clock (test_clocks.h). A peer that answers the program on its own
// thread (the simulated controller) registers one: while it is working on an answer, or bytes
// wait on the line between the two, the clock's time stands still. A starved thread on a busy
// machine then costs real time only, never the program's time-outs.

class ITimeHold {
 public:
  virtual ~ITimeHold() = default;
  // True while the clock must not move; called from any thread, often.
  virtual bool HoldsTime() = 0;
  // The clock time at which the peer wakes from a pause it is in, if it is in one. The clock
  // runs no further until the peer has woken: a peer starved at the end of its pause answers
  // late in real time only, never after the program's time-out.
  virtual std::optional<uint32_t> WakesAtMs() { return std::nullopt; }
};

void AddTimeHold(ITimeHold* hold);
void RemoveTimeHold(ITimeHold* hold);
// Whether any registered hold stops the clock now.
bool IsTimeHeld();
// The earliest clock time a registered peer wakes at, if one is pausing.
std::optional<uint32_t> EarliestWake();
