#include "work/scan/finish_relief_scan.h"

#include <mutex>

#include "common/frame/main_frame.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_status.h"
#include "link/worker/work_thread.h"
#include "surface/relief/relief.h"
#include "work/exec/work_exec.h"
#include "work/info/relief_spin_guard.h"
#include "work/monitor/relief_paint.h"

namespace {

// The view renders the layer's picture again.
constexpr int kFrsViewLayerPicture = 4;

}  // namespace

void NoteReliefScanEnd(int exitCode) {
  gWorkExec.IsReliefScanDone = exitCode == EXIT_DONE;
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkExec.ReliefScanTimeMs = gWorkThread.WorkStatus.WorkTimeMs;
}

void FinishReliefTask() {
  if (!gWorkExec.IsReliefScanDone) return;
  gWorkExec.IsReliefScanDone = false;
  FinishReliefScan(gWorkExec.ReliefScanTimeMs);
}

void FinishReliefScan(int32_t workTimeMs) {
  TRelief& g = gRelief;
  if (!g.IsOpen()) return;
  TWorkStatus st;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    st = gWorkThread.WorkStatus;
  }
  MxPosToDsp(st);
  PaintScanState(true, st);
  g.UpdateStats();
  // A refined relief is one until its last void is measured.
  if (g.NVoid == 0) g.IsRefined = 0;
  TReliefHeader h = *g.Hdr;
  g.FillHeader(h, true, workTimeMs);
  // The relief's own file keeps the raw scan; the working copy is what the filter makes of it.
  if (!g.FileName.empty()) CopyLyrFile(g.WorkPath, g.FileName);
  gUndo.Clear();
  if (gLayers) gLayers->SetModified(-gLayers->CurSlot, true, true, true);
  if (gDoc) gDoc->SetPathName(g.FileName);
  if (g.FilterState == 0) {
    g.SetFilterState(true, false);
    NoteLongReliefOp();
  }
  ViewServices().UpdateView(kFrsViewLayerPicture);
  // The bar's size was made for the empty relief: the scan gave it its height span.
  ViewServices().UpdateSizeText();
  if (gMainFrame) gMainFrame->ResetView3D(false);
}
