#include "work/monitor/mill_work_time.h"

#include <cstdint>
#include <cstdio>
#include <mutex>

#include "common/frame/state_queries.h"
#include "common/log/log.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/seams/work_thread_services.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "toolpath/model/toolpath.h"
#include "work/info/info_bar_outputs.h"
#include "work/monitor/work_monitor.h"

namespace {

constexpr int64_t kMillTimeKeepField = -1;

// Commands a..b of the running work: from the displayed frame to the last command it runs.
void FindRunningTime(bool fromCurrent) {
  TWorkThread& w = gWorkThread;
  TWorkStatus st;
  int32_t last = -1;
  {
    std::lock_guard lock(w.WorkLock);
    st = w.WorkStatus;
    last = w.Loop.MillEndFrame_Sel;
  }
  MxPosToDsp(st);
  TToolpath& t = gToolpath;
  t.TimeMs = 0;
  const int n = t.CmdCount();
  int first = st.Dsp.Index;
  if (n <= 0 || first < 0 || first >= n) return;
  // A run without a selected end runs to the last command; clamped first, so that such a run
  // also moves on past the frame already under way.
  if (last < 0 || last >= n) last = n - 1;
  if (!fromCurrent && last - first > 1) ++first;
  int64_t ms = 0;
  t.GetVectorsTime(first, last, ms);
  t.TimeMs = ms;
  if (IsLogOn()) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "Change feed, FindMillWorkTime(): f=%d, ws.Dsp.mxframe_dsp=%d, "
                  "MillWorkTime_ms=%lld\n",
                  XOptions.MillVOvrPercent, st.Dsp.Index, static_cast<long long>(ms));
    WorkThreadServices().LogUi(line);
  }
  AddWorkTime(t.TimeMs, true);
}

// The selected commands, or the whole list when no line is selected.
void SelectedRange(int& first, int& last) {
  const TToolpath& t = gToolpath;
  first = 0;
  last = -1;
  if (t.SelFirstLine >= 0 && t.SelFirstCmd >= 0) {
    first = t.SelFirstCmd;
    last = t.SelLastCmd;
  }
}

void FindMillModeTime() {
  TToolpath& t = gToolpath;
  t.TimeMs = 0;
  int first = 0, last = -1;
  SelectedRange(first, last);
  if (t.CmdCount() <= 0 || first >= t.CmdCount()) return;
  int64_t ms = 0;
  t.GetVectorsTime(first, last, ms);
  t.TimeMs = ms;
  // Nothing runs: the estimate is what remains, and the whole.
  ShowWorkTime(kMillTimeKeepField, ms, ms);
}

// A vector layer whose toolpath is loaded and current (a repeat pass counts as its base): its
// material times the commands, and the time is stored as the layer's work time.
void FindLayerTime() {
  TToolpath& t = gToolpath;
  if (!gLayers || t.Layer < 0) return;
  const int slot = gLayers->CurSlot;
  if (GetBaseLyr(slot) != t.Layer) return;
  const int loaded = t.Layer;
  t.Layer = slot;
  int first = 0, last = -1;
  SelectedRange(first, last);
  int64_t ms = 0;
  if (!t.GetVectorsTime(first, last, ms)) ms = -1;
  t.Layer = loaded;
  gLayers->SetLyrFramesDirty(slot, static_cast<int32_t>(static_cast<uint32_t>(ms)),
                             static_cast<int32_t>(ms >> 32));
}

}  // namespace

void FindMillWorkTime(bool fromCurrent) {
  bool running = false;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    running = IsWorkRunning(true);
  }
  if (running) FindRunningTime(fromCurrent);
  else if (IsMillMode()) FindMillModeTime();
  else FindLayerTime();
}
