#pragma once
// The priorities the program's own threads ask of the scheduler, each for the calling thread and
// best effort: where the scheduler refuses, the thread keeps the priority it has.

// The background threads (the trace, the stone preview, the crossing check, the relief's
// surface mask) lie a few steps below the process's own, not at the very bottom: there a thread
// gets next to nothing while any other program keeps the cores busy, and the operator who waits
// for a trace after changing the material would wait on every build and browser of the machine.
// A few steps down still leaves the window and the work thread far ahead of it.
void SetLowestThreadPriority();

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
