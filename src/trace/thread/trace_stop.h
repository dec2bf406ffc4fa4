#pragma once
// Stopping the trace thread. A build is asked to stop and waited for, in steps of 100 ms, for
// at most 1500 ms; a build that does not stop in that time is left running, and whoever needed
// it stopped learns that it did not.

// 1 when no build runs any more; 0 when the running build did not stop in time, with the
// message "Can't stop calculating trajectory." (923) when showMessage is set.
int StopTraceThread(bool showMessage);
// Stops a running build (with the message when it cannot) and then empties the raster trace
// (TFrameSet::Reset(1)); 0 only when the build could not be stopped, everything then left as
// it was. Every operation that changes a layer's picture or the layer set calls it first, and
// does not go on when it fails.
int StopTraceCalc();
// Stops a running build and waits until it has ended, however long its current step takes,
// then empties the raster trace and lets the map kept for the next build go. For closing a
// document, where the layers' pictures that a build reads go next: a build left running there
// would read freed pictures.
void EndTraceCalc();
