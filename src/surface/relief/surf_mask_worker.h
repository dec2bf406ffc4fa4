#pragma once
// The detail-mask worker: one thread of the lowest priority computing the detail mask of the
// open relief from the options' angle and range, while the window goes on. Its state (0 never
// run, 1 running, 2 finished), result flag and stop request live in the relief under its worker
// lock; the result waits there until the window's thread applies it to the mask, so that the
// worker never writes the relief the window reads, changes or closes.

class TRelief;

// Starts a worker on a copy of the open relief; a running one is stopped first, and when it
// does not stop in time nothing new starts (1). 0 without an open relief file.
int StartSurfMaskThread(TRelief& relief);
// 1 when no worker runs (after it stopped, with request asking it to); 0 when it still runs
// after five seconds. Holds no lock while it waits.
int StopSurfMaskThread(TRelief& relief, bool request);
int GetSurfMaskState(TRelief& relief);
// A finished result into the relief: the detail bit of every cell, NDetail, and the angle and
// range it was computed with into the header. True when a result was applied.
bool ApplySurfMaskResult(TRelief& relief);
