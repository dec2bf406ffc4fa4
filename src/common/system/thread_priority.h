#pragma once
// The lowest priority of the program's background threads (the trace, the stone preview, the
// crossing check), asked of the scheduler for the calling thread. It lies a few steps below the
// process's own, not at the very bottom: there a thread gets next to nothing while any other
// program keeps the cores busy, and the operator who waits for a trace after changing the
// material would wait on every build and browser of the machine. A few steps down still leaves
// the window and the work thread far ahead of it. Best effort: where the scheduler refuses, the
// thread keeps the priority it has.

void SetLowestThreadPriority();
