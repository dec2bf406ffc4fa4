#pragma once
// The threads that talk to the controller answer its requests within a block's time on the
// wire; under load a thread of normal priority waits behind the scheduler for longer than that.
// Each such thread raises its own priority as it starts, as far as the system allows.

// What the calling thread got.
enum class TLinkPriority {
  RealTime,  // round-robin real-time scheduling
  Nice,      // normal scheduling with its niceness lowered
  Normal,    // both refused: it stays as it was
};

// Asks real-time scheduling for the calling thread; when that is refused, the lowest niceness
// the process may set; when that is refused too, nothing changes. Never fails.
TLinkPriority RaiseLinkThreadPriority();
