/*
 * Runs crossing passes on one background thread and brings their results back through flags and
 * lists guarded by a single mutex. Go stores the inputs and raises IsGo; the loop in Run copies
 * them, scans with the mutex released and publishes into Found, which TakeFound copies into Shown.
 * The scan polls Probe, so a newer request or a stop takes effect in the middle of a pass. Stop
 * comes before Reset when the worker is to be gone before the state is cleared.
 */
#include "trace/workpiece/stone_cross_check.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "common/frame/message_boxes.h"
#include "common/system/thread_priority.h"
#include "common/texts/caption_ids.h"

TStoneCrossCheck gStoneCrossCheck;

TStoneCrossCheck::~TStoneCrossCheck() {
  if (!Thread.joinable()) return;
  {
    std::lock_guard lock(Lock);
    IsStop = 1;
  }
  Wake.notify_all();
  Thread.join();
}

// A std::thread whose function has returned stays joinable, and assigning a new thread over it
// would terminate the program, so Start collects the old one here first.
void TStoneCrossCheck::JoinEnded() {
  {
    std::lock_guard lock(Lock);
    if (ThreadRuns) return;
  }
  if (Thread.joinable()) Thread.join();
}

bool TStoneCrossCheck::HasWorker() {
  std::lock_guard lock(Lock);
  return ThreadRuns;
}

bool TStoneCrossCheck::Start() {
  JoinEnded();
  {
    std::lock_guard lock(Lock);
    if (!ThreadRuns && !Thread.joinable()) {
      IsIdle = 0;
      IsGo = 0;
      IsStop = 0;
      IsDone = 0;
      OfsX = OfsY = 0;
      NStone = NPict = 0;
      Inputs = {};
      try {
        Thread = std::thread([this] {
          SetLowestThreadPriority();
          Run();
        });
        // Set while Lock is still held: the new worker blocks at the top of Run until then, so it
        // cannot clear the flag before it is set.
        ThreadRuns = true;
        return true;
      } catch (const std::system_error&) {
      }
    }
  }
  ErrorWinId(MSG_CROSS_CHECK_NO_START, STR_CAPTION_ERROR);
  return false;
}

bool TStoneCrossCheck::Stop() {
  {
    std::unique_lock lock(Lock);
    if (!ThreadRuns && !Thread.joinable()) return true;
    IsStop = 1;
    Wake.notify_all();
    // Waiting releases Lock, which the worker needs to clear ThreadRuns; after that it has only a
    // notify left, so the join below is short.
    if (!Wake.wait_for(lock, std::chrono::milliseconds(StopWaitMs),
                       [this] { return !ThreadRuns; })) {
      lock.unlock();
      ErrorWinId(MSG_CROSS_CHECK_NO_STOP, STR_CAPTION_ERROR);
      return false;
    }
  }
  Thread.join();
  return true;
}

void TStoneCrossCheck::Reset(bool freeArrays) {
  std::lock_guard lock(Lock);
  Found.clear();
  Shown.clear();
  if (freeArrays) {
    Found.shrink_to_fit();
    Shown.shrink_to_fit();
  }
  NFound = NShown = 0;
  FoundWhole = ShownWhole = false;
  IsIdle = 0;
  IsGo = 0;
  IsDone = 0;
  if (!ThreadRuns) IsStop = 0;
  OfsX = OfsY = 0;
  NStone = NPict = 0;
  Inputs = {};
}

void TStoneCrossCheck::ClearFound() {
  std::lock_guard lock(Lock);
  Found.clear();
  Shown.clear();
  NFound = NShown = 0;
  FoundWhole = ShownWhole = false;
  IsDone = 0;
}

void TStoneCrossCheck::Go(const std::vector<Txy>& stone, const std::vector<Txy>& pict, int32_t ofsX,
                          int32_t ofsY) {
  {
    std::lock_guard lock(Lock);
    Inputs.Stone = stone;
    Inputs.Pict = pict;
    Inputs.OfsX = OfsX = ofsX;
    Inputs.OfsY = OfsY = ofsY;
    NStone = static_cast<int32_t>(stone.size());
    NPict = static_cast<int32_t>(pict.size());
    IsDone = 0;
    // Raised under Lock so that it cannot fall between the worker's test of the flag and its
    // sleep, which would lose the wake-up.
    IsGo = 1;
  }
  Wake.notify_all();
}

bool TStoneCrossCheck::TakeFound() {
  std::lock_guard lock(Lock);
  if (!IsDone || !IsIdle) return false;
  Shown = Found;
  NShown = NFound;
  ShownWhole = FoundWhole;
  IsDone = 0;
  return true;
}

void TStoneCrossCheck::SetPassHook(std::function<void()> hook) {
  std::lock_guard lock(Lock);
  PassHook = std::move(hook);
}

TCrossInputs TStoneCrossCheck::TakeInputs() {
  IsGo = 0;
  IsDone = 0;
  IsIdle = 0;
  Found.clear();
  NFound = 0;
  FoundWhole = false;
  return Inputs;
}

// Called on the worker without Lock, the flags being atomic; the mutex is taken only to copy new
// inputs. A stop is tested first and so wins over a request.
TCrossStep TStoneCrossCheck::Probe(TCrossInputs& in) {
  if (IsStop) return TCrossStep::Stop;
  if (!IsGo) return TCrossStep::Scan;
  std::lock_guard lock(Lock);
  in = TakeInputs();
  return TCrossStep::Restart;
}

void TStoneCrossCheck::Run() {
  std::unique_lock lock(Lock);
  for (;;) {
    IsIdle = 1;
    Wake.wait(lock, [this] { return IsStop || IsGo; });
    if (IsStop) break;
    TCrossInputs in = TakeInputs();
    const std::function<void()> hook = PassHook;
    lock.unlock();
    if (hook) hook();
    std::vector<int32_t> found;
    const TCrossPassEnd end =
        RunCrossPass(in, found, [this](TCrossInputs& next) { return Probe(next); });
    lock.lock();
    if (end == TCrossPassEnd::Stopped) break;
    // A request that came after the scan ended makes its result stale: the next pass begins
    // at once instead. A worker asked to end leaves nothing behind.
    if (end == TCrossPassEnd::Done && !IsGo && !IsStop) {
      // A restart replaces the contents of in, so it holds the very inputs that found was made
      // from.
      FoundWhole = CrossesWholeStone(in, found);
      Found = std::move(found);
      NFound = static_cast<int32_t>(Found.size());
      IsDone = 1;
    }
  }
  ThreadRuns = false;
  IsIdle = 0;
  lock.unlock();
  Wake.notify_all();
}
