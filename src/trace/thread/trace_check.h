#pragma once
// The one entry point of the raster trace for the rest of the program, called whenever
// something that shapes the trace may have changed (and polled by the main frame's timer): it
// compares the cache key of the layer's trace with the one of the trace built last, returns at
// once when nothing changed, and otherwise stops a running build, empties the set and starts a
// new build, waiting for it in the wait box when asked. The trace set's Reason tells the
// outcome (TRC_*).

// Flags of CheckIfBmpTraceExists.
constexpr int TRACE_REBUILD = 1;  // build again even when the key is unchanged
constexpr int TRACE_WAIT = 2;     // wait for the build (and say so when a build cannot be stopped)
constexpr int TRACE_WHOLE = 4;    // the whole picture, whatever the work region

// Slot -1 is the current layer. 1 when the trace is current, a build was started or runs (when
// not waiting), or there is nothing to do; 0 on failure or when the wait was given up.
int CheckIfBmpTraceExists(int flags, int slot);
