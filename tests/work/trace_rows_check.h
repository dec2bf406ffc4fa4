#pragma once
// What a test of a whole engraving task checks: whether the task still runs, and the machine's
// rows against the row the work thread must send for each raster line of the current trace, as
// the row builder packs it.

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "sim/sim_work_controller.h"
#include "trace/frame_set.h"
#include "trace/n_pre_imp.h"
#include "trace/rows/dot_row.h"
#include "trace/trace_kinds.h"

// A task is under way: a command runs, is starting or waits to be finished.
inline bool TaskBusy() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  return w.Flags.WorkRunning || w.Flags.StartPending || w.Flags.IsFinished;
}

// A command's thread runs or is starting; one that ended may still wait to be finished.
inline bool WorkThreadRunning() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  return w.Flags.WorkRunning || w.Flags.StartPending;
}

// The row the work thread must send for frame i of the raster trace of the layer.
inline std::vector<uint8_t> TraceRow(TLayer* layer, int i) {
  TFrame f{}, prev{};
  {
    std::lock_guard lock(gFrameSet.Lock);
    EXPECT_TRUE(gFrameSet.Lists[TR_BMP].GetFrame(i, f)) << i;
    EXPECT_TRUE(gFrameSet.Lists[TR_BMP].GetFrame(i - 1, prev)) << i;
  }
  TDotRowLink link;
  link.Layer = layer;
  link.NPreImp = CalcNPreImp(layer->Material, XOptions);
  std::vector<uint8_t> row(static_cast<size_t>(link.NPreImp + f.l.bw) + 8, 0);
  int64_t timeOut = 0;
  row.resize(static_cast<size_t>(MakeFramePixRow(link, f, prev.x, row.data(), timeOut, i)));
  return row;
}

// The frame numbers of the trace's raster lines.
inline std::vector<int32_t> TraceLines() {
  std::lock_guard lock(gFrameSet.Lock);
  const TFrameList& list = gFrameSet.Lists[TR_BMP];
  std::vector<int32_t> out;
  for (int i = 1; i < list.GetCount(); ++i) {
    TFrame f{};
    if (list.GetFrame(i, f) && f.kind == FRM_LINE) out.push_back(i);
  }
  return out;
}

// Checks the rows the engraving took against the trace; the frames of its rows, in order.
inline std::vector<int32_t> CheckRows(TLayer* layer, const TSimCommandRun& engraving) {
  std::vector<int32_t> lines;
  for (const TSimAction& a : engraving.Actions) {
    if (a.Act != ACT_LINE) continue;
    lines.push_back(a.Data.Frame);
    EXPECT_EQ(a.Row, TraceRow(layer, a.Data.Frame)) << "frame " << a.Data.Frame;
  }
  return lines;
}
