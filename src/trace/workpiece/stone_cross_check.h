#pragma once
// The crossing check: a worker thread of lowest priority that lists the segments of the
// workpiece contour which the outline of the current layer's picture crosses, so that the view
// can mark where the picture reaches outside the workpiece. It never touches a window and never
// reads the document: the user-interface thread hands it copies of both contours with the
// layer's offset (Go) and takes the finished list (TakeFound). The worker copies the inputs
// under the checker's lock when a pass begins and when a new request restarts a running pass;
// the lock is never held during a scan.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "common/math/geometry.h"
#include "trace/workpiece/stone_cross_pass.h"

enum : int {
  MSG_CROSS_CHECK_NO_START = 729,  // "Can't start thread to find out crossings for workpiece..."
  MSG_CROSS_CHECK_NO_STOP = 730,   // "Can't stop thread to find out crossings for workpiece..."
};

class TStoneCrossCheck {
 public:
  TStoneCrossCheck() = default;
  // A worker still running when the program ends is asked to stop and waited for.
  ~TStoneCrossCheck();
  TStoneCrossCheck(const TStoneCrossCheck&) = delete;
  TStoneCrossCheck& operator=(const TStoneCrossCheck&) = delete;

  // Starts the worker with the flags, offsets and point counts cleared: true when started. When
  // a worker still exists, or the thread cannot be made, the error box shows 729 and the result
  // is false.
  bool Start();
  // Asks the worker to end and waits for it up to StopWaitMs: true when no worker remains. A
  // worker that has not ended by then is reported by 730 and the result is false; it ends at
  // its next look at the request.
  bool Stop();
  // Clears the four flags, both counts, the offsets, the point counts and the inputs; with
  // freeArrays the memory of the crossing lists goes too. A worker that did not stop keeps its
  // stop request.
  void Reset(bool freeArrays);
  // Forgets the found and the shown crossings, which name segments of a workpiece contour that
  // is replaced.
  void ClearFound();
  // Hands the worker the inputs of a new pass and raises its request; a pass under way is
  // abandoned and begins again with these. The counts and offsets are kept for whoever reads them.
  void Go(const std::vector<Txy>& stone, const std::vector<Txy>& pict, int32_t ofsX, int32_t ofsY);
  // When a pass has finished and the worker waits: the found list becomes the shown list and
  // the result is true.
  bool TakeFound();
  // A worker exists (it may be ending).
  bool HasWorker();

  // The worker's loop: waits for a request, runs the pass, publishes its result, until stopped.
  void Run();

  // Guards the fields below that say so, and the worker's existence.
  std::mutex Lock;
  std::atomic<int32_t> IsIdle{0};  // the worker waits for a request
  std::atomic<int32_t> IsGo{0};    // a new pass is asked for
  std::atomic<int32_t> IsStop{0};  // the worker is to end
  std::atomic<int32_t> IsDone{0};  // a pass has finished; TakeFound clears it

  // Under Lock: the result of the last finished pass, entry i naming the workpiece segment from
  // point i - 1 to point i, and the inputs with their counts as Go handed them.
  std::vector<int32_t> Found;
  int32_t NFound = 0;
  // The pass flags the whole workpiece contour (CrossesWholeStone).
  bool FoundWhole = false;
  int32_t OfsX = 0, OfsY = 0;
  int32_t NStone = 0;
  int32_t NPict = 0;
  // The user-interface thread's copy of the result, which the view draws.
  std::vector<int32_t> Shown;
  int32_t NShown = 0;
  bool ShownWhole = false;

  // How long Stop waits for the worker; tests on a loaded machine wait longer.
  int StopWaitMs = 500;
  // Tests hold a pass on the worker thread, before its scan, with this (empty: none).
  void SetPassHook(std::function<void()> hook);

 private:
  // Under Lock: a new pass's copies of the inputs, with the request taken and the list emptied.
  TCrossInputs TakeInputs();
  // What the pass does after each test: give up at the stop request, begin again at a new one.
  TCrossStep Probe(TCrossInputs& in);
  // Joins a worker that has ended.
  void JoinEnded();

  std::condition_variable Wake;  // a request for the worker, or the worker's end
  TCrossInputs Inputs;
  std::function<void()> PassHook;
  std::thread Thread;
  bool ThreadRuns = false;  // under Lock: the worker has not ended yet
};

extern TStoneCrossCheck gStoneCrossCheck;
