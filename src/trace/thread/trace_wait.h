#pragma once
// Waiting for a running build of the raster trace. The program shows its modal wait box
// "Building trace", which the user may close to go on without the trace; without one (a core
// used headless) the wait lasts until the build ends.

class ITraceWait {
 public:
  virtual ~ITraceWait() = default;
  // 1 when the build has left state 1 (done, failed or stopped); 0 when the user stopped
  // waiting, the build going on in the background.
  virtual int WaitForTrace() = 0;
};

extern ITraceWait* gTraceWait;

// The installed wait, or the one that waits for the end of the build.
ITraceWait& TraceWait();
