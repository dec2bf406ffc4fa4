/*
 * Answers the requests of the document and the layers by passing them on to the frame's hooks, to
 * gDoc, or to the view, panel and relief services. Hooks, gDoc and gMainFrame may each be absent;
 * the methods test for that and fall back to a fixed answer such as cancel, false or an empty
 * path. The object keeps no state besides the hooks, so the answers follow the globals as they
 * stand at the call.
 */
#include "shell/frame_doc_services.h"

#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/edits/pending_transform.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/load/ask_layer_file.h"
#include "document/seams/panel_services.h"
#include "document/seams/relief_doc_services.h"
#include "document/seams/view_services.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "raster/pictures/img_file.h"
#include "trace/icont/icont_record.h"
#include "work/cstart/start_contour_actions.h"
#include "work/icont/icont_save.h"

// A mode outside the range is refused and the present mode succeeds at once, without calling the
// hook. With no hook the option is simply written.
bool TFrameDocServices::SetWorkMode(int mode) {
  if (mode < MD_ENGRAVE || mode > MD_MILL) return false;
  if (mode == XOptions.Mode) return true;
  if (Hooks.SwitchWorkMode) return Hooks.SwitchWorkMode(mode);
  XOptions.Mode = mode;
  return true;
}

bool TFrameDocServices::IsShutdownRequested() {
  return gWorkThread.Flags.IsShutdown || (Hooks.SessionEnding && Hooks.SessionEnding());
}

void TFrameDocServices::PauseForShutdown() {
  if (Hooks.PauseForShutdown) Hooks.PauseForShutdown();
}

// The relief opens as the document; the size text, the panels and the 3D pane then show it.
int TFrameDocServices::OpenRelief(const std::string& path, int& errorId, bool newRelief, bool) {
  // A failed open returns before any refresh, so the size text, panels and 3D pane are left alone.
  if (!ReliefDocServices().OpenRelief(path, errorId, newRelief)) return 0;
  ViewServices().UpdateSizeText();
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
  if (gMainFrame) gMainFrame->ResetView3D(false);
  return 1;
}

// Without the dialog the user gets a warning and the caller sees an ordinary cancel.
int TFrameDocServices::AskLayerName(std::string& name) {
  if (Hooks.AskLayerName) return Hooks.AskLayerName(name);
  constexpr int notAvailableYet = 61001, layerNameDialog = 61107;
  ErrorWinStr(FormatPathText(notAvailableYet, LoadStr(layerNameDialog)), STR_CAPTION_WARNING);
  return IDCANCEL;
}

int TFrameDocServices::AskLayoutName(std::string& name, std::vector<std::string>& replaced) {
  return Hooks.AskLayoutName ? Hooks.AskLayoutName(name, replaced) : IDCANCEL;
}

bool TFrameDocServices::AskLayerFile(TLayerFileChoice& choice) {
  return ::AskLayerFile(choice, gLayers && gLayers->IsLayout != 0);
}

// Returns -1 when there is no document. Empty paths are passed on as null pointers, so the
// document can tell that no path was given.
int TFrameDocServices::LoadLayer(int flags, int slot, std::unique_ptr<TImgFile>& file,
                                 const std::string& path, const std::string& maskPath,
                                 int& errorId) {
  errorId = 0;
  if (!gDoc) return -1;
  return gDoc->LoadLayer(flags, slot, file, nullptr, path.empty() ? nullptr : &path,
                         maskPath.empty() ? nullptr : &maskPath, errorId, nullptr);
}

std::string TFrameDocServices::GetDocPath() { return gDoc ? gDoc->GetPathName() : std::string(); }

void TFrameDocServices::SetDocPath(const std::string& path) {
  if (gDoc) gDoc->SetPathName(path);
}

bool TFrameDocServices::SaveFile(const std::string& name) {
  if (!gDoc) return false;
  if (!gLayers || !gLayers->IsMakingLayout) return gDoc->SaveFile(name, false, false) == 1;
  // A layout being made is saved as a layout under the name it was just given, without asking
  // for a name again.
  const int askName = gDoc->AskName;
  // AskName is put back only when the save fails; after a successful save it stays 0.
  gDoc->AskName = 0;
  if (gDoc->SaveFile(name, false, true) == 1) return true;
  gDoc->AskName = askName;
  return false;
}

bool TFrameDocServices::SetLayoutView(bool on) {
  // With no hook the view counts as off, so a request for off answers true and a request for on
  // answers false.
  return Hooks.SetLayoutView ? Hooks.SetLayoutView(on) : !on;
}

bool TFrameDocServices::ApplyPendingTransform() { return ::ApplyPendingTransform(false, 0) != 0; }

void TFrameDocServices::UpdateTitle() {
  if (Hooks.UpdateTitle) Hooks.UpdateTitle();
}

// The contour move dialog keeps the frame open; the input contour asks to be saved.
bool TFrameDocServices::ConfirmCloseTools() {
  // The open dialog is tested first, so the save question is not asked while closing is blocked
  // anyway.
  if (IsStartContourDlgOpen()) return false;
  return !gICont || SaveIContOnExit(false);
}

// Busy: a machine command runs or waits to start, or the "Resume Job" dialog is open.
bool TFrameDocServices::IsBusy() {
  // IsWorkRunning is called with the work lock held, so the state cannot change under it through
  // code that takes the same lock.
  std::lock_guard lock(gWorkThread.WorkLock);
  return IsWorkRunning(true);
}

void TFrameDocServices::ClearWorkRegion() {
  // With no region set there is nothing to clear, and the panel is not refreshed.
  if (!gMainFrame || gMainFrame->GetWorkRgnKind() == 0) return;
  gMainFrame->SetWorkRgnKind(0);
  PanelServices().UpdateToolDlgs(PANEL_WORK_REGION, PANEL_ALL_AND_ENABLE);
}
