/*
 * Runs the slope mask computation on a detached thread and brings its result into the relief as a
 * separate step. Starting copies the relief, sets the state to 1 and launches the thread, which
 * computes without the lock and takes it just to leave its output and set the state to 2. Applying
 * moves that output out under the lock, then changes the mask and header on the caller's thread.
 * Output, stop flag and condition are single globals, so they serve one worker at a time.
 */
#include "surface/relief/surf_mask_worker.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <string>
#include <thread>

#include "common/options/options_record.h"
#include "common/system/thread_priority.h"
#include "surface/relief/relief.h"
#include "surface/relief/surf_mask_compute.h"

namespace {

// What a worker leaves for the window: the result and the values it was computed with.
struct TSurfMaskOutput {
  TSurfMaskResult Result;
  double Angle = 0;
  int32_t Range = 0;
  int32_t Columns = 0, Rows = 0;
  std::string WorkPath;  // the relief it was computed for
};

// Guarded by the relief's worker lock; the condition tells a stop that the state changed.
std::condition_variable gSurfMaskDone;
std::unique_ptr<TSurfMaskOutput> gSurfMaskOutput;
std::atomic<int32_t> gSurfMaskStop{0};

// The thread is detached and keeps a bare pointer to the relief, so the relief must outlive the
// run.
void SurfMaskThread(TRelief* relief, std::shared_ptr<const TSurfMaskInput> in, double angle,
                    int32_t range, std::string workPath) {
  SetLowestThreadPriority();
  auto out = std::make_unique<TSurfMaskOutput>();
  out->Result = ComputeSurfMask(*in, angle, range, gSurfMaskStop);
  out->Angle = angle;
  out->Range = range;
  out->Columns = in->Columns;
  out->Rows = in->Rows;
  out->WorkPath = std::move(workPath);
  std::lock_guard lock(relief->WorkerLock);
  gSurfMaskOutput = std::move(out);
  relief->WorkerState = 2;
  relief->IsWorkerResult = 1;
  gSurfMaskDone.notify_all();
}

}  // namespace

int StartSurfMaskThread(TRelief& relief) {
  if (relief.FileName.empty() || !relief.IsOpen()) return 0;
  if (!StopSurfMaskThread(relief, true)) return 1;
  auto in = std::make_shared<const TSurfMaskInput>(TakeSurfMaskInput(relief));
  const double angle = XOptions.ScanOpt.DetailAngle;
  const int32_t range = XOptions.ScanOpt.DetailRange;
  {
    // The state becomes 1 before the thread exists, so that this write can't replace the 2 of a
    // quick worker.
    std::lock_guard lock(relief.WorkerLock);
    relief.WorkerState = 1;
  }
  std::thread(SurfMaskThread, &relief, std::move(in), angle, range, relief.WorkPath).detach();
  return 1;
}

int StopSurfMaskThread(TRelief& relief, bool request) {
  std::unique_lock lock(relief.WorkerLock);
  if (relief.WorkerState != 1) return 1;
  if (request) gSurfMaskStop = 1;
  // Waiting releases the lock, which the worker needs to store its state; the predicate ignores
  // spurious wake-ups.
  const bool stopped = gSurfMaskDone.wait_for(lock, std::chrono::milliseconds(4999),
                                              [&] { return relief.WorkerState != 1; });
  gSurfMaskStop = 0;
  return stopped ? 1 : 0;
}

int GetSurfMaskState(TRelief& relief) {
  std::lock_guard lock(relief.WorkerLock);
  return relief.WorkerState;
}

bool ApplySurfMaskResult(TRelief& relief) {
  std::unique_ptr<TSurfMaskOutput> out;
  {
    std::lock_guard lock(relief.WorkerLock);
    // Starting a worker leaves the flag of an unapplied result set, so the state test is what
    // keeps that old result from being taken while the new worker runs.
    if (!relief.IsWorkerResult || relief.WorkerState != 2) return false;
    relief.IsWorkerResult = 0;
    out = std::move(gSurfMaskOutput);
  }
  // A relief opened since the worker started keeps its own mask and header.
  if (!out || !relief.IsOpen() || out->WorkPath != relief.WorkPath) return false;
  const TSurfMaskResult& res = out->Result;
  if (res.Computed && out->Columns == relief.Columns && out->Rows == relief.Rows) {
    for (int32_t r = 0; r < relief.Rows; ++r) {
      uint8_t* m = relief.MaskRow(r);
      const uint8_t* d = res.Detail.data() + int64_t{r} * relief.Columns;
      for (int32_t c = 0; c < relief.Columns; ++c)
        m[c] = static_cast<uint8_t>(d[c] ? m[c] | RM_DETAIL : m[c] & ~RM_DETAIL);
    }
    relief.NDetail = res.Count;
  }
  // Angle and range are stored even when no mask was computed or the grid size differs, and the
  // call still returns true.
  relief.Hdr->DetailAngle = out->Angle;
  relief.Hdr->DetailRange = out->Range;
  return true;
}
