/*
 * Passes the layer table's questions and orders to gWorkThread. The calls that touch the work
 * layer or the trace fields hold WorkLock throughout, so a check and the access after it see one
 * state.
 */
#include "link/services/work_thread_services.h"

#include <mutex>

#include "document/layers/layer.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"

bool TWorkThreadServices::IsWorkRunning(bool withResumeDialog) {
  return ::IsWorkRunning(withResumeDialog);
}

int TWorkThreadServices::GetWorkLyrSlot() {
  std::lock_guard lock(gWorkThread.WorkLock);
  // A return of -1 means that no work runs, -2 that work runs without a work layer; other values
  // are the layer's slot.
  if (!::IsWorkRunning(true)) return -1;
  return gWorkThread.WorkLyr ? gWorkThread.WorkLyr->Slot : -2;
}

void TWorkThreadServices::SetWorkLyr(const TLayer* layer) {
  std::lock_guard lock(gWorkThread.WorkLock);
  if (!layer) {
    gWorkThread.WorkLyr.reset();
    return;
  }
  // The record is filled completely before it replaces WorkLyr, so no field of the previous layer
  // lingers. A vector layer gets a bitmap size of 0 by 0.
  TWorkLayer wl;
  wl.Slot = layer->Slot;
  wl.File = layer->SrcPath;
  wl.BmpImgW = layer->IsVector() ? 0 : layer->Img.Width;
  wl.BmpImgH = layer->IsVector() ? 0 : layer->Img.Height;
  wl.IsVector = layer->IsVector();
  CopyMaterial(wl.Material, layer->Material);
  wl.Layer = layer;
  gWorkThread.WorkLyr = std::move(wl);
}

void TWorkThreadServices::SetTaskTrace(const TLayer& layer) {
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Command.TaskTraceId = layer.IsVector() ? TR_VEC : TR_BMP;
  gWorkThread.Command.TaskStartFrame = 1;
}

void TWorkThreadServices::LogUi(const char* text) { gWorkThread.LogUi(text); }

uint32_t TWorkThreadServices::GetResumeFlags() {
  uint32_t flags = 0;
  if (gWorkThread.Command.IsResume_SaveExit) flags |= RESUME_SAVE_EXIT;
  if (gWorkThread.Command.IsResume_Continue) flags |= RESUME_CONTINUE;
  if (gWorkThread.Command.IsResumeExit) flags |= RESUME_EXIT;
  return flags;
}
