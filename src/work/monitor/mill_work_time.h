#pragma once
// The milling work time: the estimate of the toolpath's commands that are still to run while work
// runs, else of the selected lines or the whole program. Recomputed whenever the feed override,
// the options or a vector layer's settings change, and when work starts or ends.
// User-interface thread only.

// fromCurrent: while work runs, start at the frame the machine is at; without it, at the next
// frame when at least two remain. The toolpath's time (gToolpath.TimeMs) and the displays follow.
void FindMillWorkTime(bool fromCurrent);
