/*
 * Gives the start functions short access to the worker's state in gWorkThread, the layer table and
 * the work frame. The functions do not build on each other, and those that work on layers accept
 * that gLayers is null.
 */
#include "work/start/start_helpers.h"

#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "work/frame/work_frame.h"

bool IsResumeSaveExit() { return gWorkThread.Command.IsResume_SaveExit; }
bool IsResumeContinue() { return gWorkThread.Command.IsResume_Continue; }

void ClearTaskResumeFlags() {
  gWorkThread.Command.IsResume_SaveExit = false;
  gWorkThread.Command.IsResume_Continue = false;
}

void ResetVectorCtl() {
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.VecCtl = TVectorCtl{};
}

TLayer* CurLayer() { return gLayers ? gLayers->GetLyrAt(-1) : nullptr; }

// The worker's layer serves only for its slot number; the layer returned is the one in gLayers,
// and a slot out of range or no longer used gives null.
TLayer* WorkLayer() {
  std::lock_guard lock(gWorkThread.WorkLock);
  if (!gLayers || !gWorkThread.WorkLyr) return nullptr;
  const int slot = gWorkThread.WorkLyr->Slot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return nullptr;
  TLayer& l = gLayers->GetLyr(slot);
  return l.IsUsed() ? &l : nullptr;
}

// Bits outside ALL_LAYERS_MASK do not count as edits. Edited layers without a document give false.
bool SaveModifiedLayers() {
  if (!gLayers || !(gLayers->ModifiedMask & ALL_LAYERS_MASK)) return true;
  return gDoc && gDoc->SaveFile({}, false, false) != 0;
}

void WarnId(int textId) { YesNoDialogId(textId, 811, MB_OK | MB_ICONWARNING); }

void CloseRemotePanel() {
  if (WorkFrame().IsRemotePanelOpen()) WorkFrame().CloseRemotePanel();
}
