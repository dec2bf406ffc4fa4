#pragma once
// Short turns on a processor for a thread that hands work to other threads every fraction of a
// millisecond. On a busy core the scheduler lets a thread that is woken wait for the turn of what
// runs there, a few milliseconds by default, and every thread that waits on it stalls meanwhile.
// A thread with short turns runs soon after it is woken, for the same share of the core. Best
// effort: where the scheduler takes no turn length from a thread, the thread stays as it was.

#include <cstdint>

class TShortTurns {
 public:
  // Asks short turns for the calling thread.
  TShortTurns();
  // Gives the calling thread back the turns it had; destroyed on the thread that made it.
  ~TShortTurns();
  TShortTurns(const TShortTurns&) = delete;
  TShortTurns& operator=(const TShortTurns&) = delete;

  // The scheduler took the ask.
  bool IsShort() const { return Taken; }

  // The turn asked for, in nanoseconds: the shortest the scheduler grants.
  static constexpr uint64_t kTurnNs = 100000;

 private:
  bool Taken = false;
  uint64_t Was = 0;  // the thread's turn before, in nanoseconds
};
