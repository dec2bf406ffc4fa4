/*
 * Walks the layer rows upwards and hands the first one that can be worked to the worker.
 * SetNextWorkLyr makes a row current before PrepareLyr tries it, and a layer that fails there is
 * passed over for the next. StartLyrWork then publishes the layer through SetLyr_Work, builds a
 * vector layer's frames and sets the task's trace kind and start frame. The worker's fields are
 * written under WorkLock, while GetNextWorkLyr only looks ahead from the current row.
 */
#include "document/work_layers/work_layer_sequence.h"

#include <cstdio>
#include <mutex>

#include "common/log/log.h"
#include "common/options/options_record.h"
#include "document/seams/layer_services.h"
#include "document/layers/layer_table.h"
#include "document/work_layers/layer_work_prep.h"
#include "document/work_layers/layer_work_time.h"
#include "document/seams/work_layer_services.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

bool IsWorkable(const TLayer& l) { return l.IsUsed() && l.IsVisible(); }

// Makes the current layer ready: a raster layer's finished trace with frames, a vector layer's
// toolpath.
bool PrepareLyr(TLayer& l) {
  if (!l.IsVector())
    return LayerServices().CheckIfBmpTraceExists(2, l.Slot) && gFrameSet.HasFrames(TR_BMP);
  int msgId = 0;
  if (!OpenLyrGFile(l, OLG_EMPTY_FAILS, &msgId, nullptr)) return false;
  FlushLyrFramesDirty();
  return true;
}

// The prepared layer becomes the work layer and the task takes its frames; 1 when there are.
int StartLyrWork(TLayer& l, int pos) {
  IWorkLayerServices& s = WorkLayerServices();
  LayerServices().RepaintLyrRow(pos);
  SetLyr_Work(&l);
  if (l.IsVector()) {
    const int flags = OLG_BUILD_FRAMES | (XOptions.ZCtlMode == 1 ? OLG_APPLY_SURFACE : 0);
    int msgId = 0;
    if (!OpenLyrGFile(l, flags, &msgId, nullptr)) return 0;
    if (s.GetToolpathCmdCount() > 0) {
      l.SaveVecView(1);
      LayerServices().UpdateSizeText();
    }
  }
  const int kind = l.IsVector() ? TR_VEC : TR_BMP;
  // A 0 from here ends the search as well, because SetNextWorkLyr leaves its loop after
  // StartLyrWork whatever the answer; the layer stays published as the work layer.
  if (!gFrameSet.HasFrames(kind)) return 0;
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Command.TaskTraceId = kind;
  gWorkThread.Command.TaskStartFrame = 1;
  return 1;
}

}  // namespace

void SetLyr_Work(TLayer* layer) {
  TWorkThread& w = gWorkThread;
  {
    std::lock_guard lock(w.WorkLock);
    if (!layer) {
      w.WorkLyr.reset();
    } else {
      // The record is filled before it replaces the old one, all under WorkLock, so a reader
      // holding the lock never meets a half-filled layer.
      TWorkLayer wl;
      wl.Slot = layer->Slot;
      wl.File = layer->SrcPath;
      wl.BmpImgW = layer->IsVector() ? 0 : layer->Img.Width;
      wl.BmpImgH = layer->IsVector() ? 0 : layer->Img.Height;
      wl.IsVector = layer->IsVector();
      CopyMaterial(wl.Material, layer->Material);
      w.WorkLyr = std::move(wl);
    }
  }
  if (!IsLogOn()) return;
  char line[64];
  std::snprintf(line, sizeof line, "SetLyr_Work(): lyr = %d\n", layer ? layer->Slot : -1);
  w.LogUi(line);
}

TLayer* GetNextWorkLyr() {
  TLayers& t = *gLayers;
  if (XOptions.IsProcessLyrCurOnly) return nullptr;
  for (int pos = t.CurPos + 1; pos < t.Count; ++pos) {
    TLayer* l = t.GetLyrAt(pos);
    if (l && IsWorkable(*l)) return l;
  }
  return nullptr;
}

int SetNextWorkLyr(TLayer* workLayer) {
  TLayers& t = *gLayers;
  if (!t.HasLayers()) return 0;
  const bool curOnly = XOptions.IsProcessLyrCurOnly != 0;
  int start = 0;
  if (curOnly) {
    start = t.CurPos;
  } else if (workLayer) {
    // A work layer that is unused or has no row gives -1 and ends the sequence instead of
    // restarting it from the bottom; one in row 2 continues at row 3.
    const int pos = workLayer->IsUsed() ? t.GetLyrPos(workLayer->Slot) : -1;
    if (pos < 0) return 0;
    start = pos + 1;
  }
  IWorkLayerServices& s = WorkLayerServices();
  // The loop is left only by break, so ResumeTraceCheck below is reached; a return inside it would
  // leave the check suspended.
  s.SuspendTraceCheck();
  int res = 0;
  for (int pos = start; pos < t.Count; ++pos) {
    TLayer* l = t.GetLyrAt(pos);
    if (!l) continue;
    if (IsWorkable(*l)) {
      if (!t.SetCurLyr(pos, true)) break;
      t.SetLyrFramesDirty(l->Slot, -1, -1);
      if (PrepareLyr(*l)) {
        res = StartLyrWork(*l, pos);
        break;
      }
    }
    if (curOnly) break;
  }
  s.ResumeTraceCheck();
  if (IsLogOn()) {
    char line[80];
    std::snprintf(line, sizeof line, "SetNextWorkLyr() = %d, lyr_cur = %d\n", res, t.CurSlot);
    gWorkThread.LogUi(line);
  }
  return res;
}
