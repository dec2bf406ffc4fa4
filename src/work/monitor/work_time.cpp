/*
 * Derives elapsed, remaining and total work time from an estimate and the measured times, and
 * shows them. The running time can first be folded into the accumulated sum.
 */
#include <mutex>

#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/info/info_bar_outputs.h"
#include "work/monitor/work_monitor.h"

TWorkTimes CalcWorkTimes(int64_t estimateMs, int64_t accumMs, int64_t runningMs) {
  TWorkTimes t;
  t.Elapsed = accumMs + runningMs;
  // Estimate 1000, accumulated 500 and running 300 give remaining 700 and total 1500; running 1200
  // gives remaining 0, and the total becomes the elapsed 1700.
  t.Remaining = estimateMs - runningMs > 0 ? estimateMs - runningMs : 0;
  t.Total = t.Remaining > 0 ? estimateMs + accumMs : t.Elapsed;
  return t;
}

void ShowWorkTimes(int64_t estimateMs, int64_t runningMs) {
  const TWorkTimes t = CalcWorkTimes(estimateMs, gWorkExec.WorkTimeAccumMs, runningMs);
  ShowWorkTime(t.Elapsed, t.Remaining, t.Total);
}

void AddWorkTime(int64_t estimateMs, bool fold) {
  TWorkThread& w = gWorkThread;
  int64_t running = 0;
  {
    std::lock_guard lock(w.WorkLock);
    // Adding and clearing happen under one lock, so the same running time is not added twice.
    if (fold) {
      gWorkExec.WorkTimeAccumMs += w.WorkStatus.WorkTimeMs;
      w.WorkStatus.WorkTimeMs = 0;
    }
    running = w.WorkStatus.WorkTimeMs;
  }
  ShowWorkTimes(estimateMs, running);
}
