#pragma once
// The trace thread: builds the raster trace of the trace set's key on a thread of lowest
// priority. One build runs at a time; stopping it is cooperative (the trace set's StopFlag,
// polled by every pass of the builder), and nobody terminates it.

#include <functional>
#include <thread>

class TTraceThread {
 public:
  TTraceThread() = default;
  // A build still running when the program ends is asked to stop and waited for.
  ~TTraceThread();
  TTraceThread(const TTraceThread&) = delete;
  TTraceThread& operator=(const TTraceThread&) = delete;

  std::thread Thread;
};

// The thread of the running build: null exactly when no build runs. Read and written under
// the trace lock.
extern TTraceThread* gTraceThread;

// Sets up the build's progress (stages, start tick) and starts TraceThreadProc on a new thread
// of lowest priority; false when no build may start (one runs) or the thread could not be
// made. State is the caller's.
bool StartTraceThread();
// The thread's body: the build runs, and State becomes 2 with frames, else 0, as gTraceThread
// becomes null. Returns the new State.
int TraceThreadProc();
// Waits for the thread of a build that has ended, so that no thread outlives its build.
void JoinEndedTraceThread();
// Asks a running build to stop and waits for its end, however long it takes: for the end of
// the program, when the layers the build reads are about to go.
void EndTraceThread();

// The build the thread runs: TFrameSet::BuildBmpTrace of gFrameSet unless one of its own is
// set here (an empty function restores it). Tests hold a build where they want it with this.
void SetTraceBuild(std::function<int()> build);
