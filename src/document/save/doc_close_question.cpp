#include <string>

#include "common/files/path_names.h"
#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/work_thread_services.h"

namespace {

constexpr int MSG_MODIFIED = 154;
constexpr int TEXT_UNTITLED = 305;
// The "Save material" question asked before the window closes.
constexpr int MATERIAL_ASK_CLOSING = 4;

}  // namespace

bool CKweltDoc::CanCloseFrame() {
  IDocFrameServices& frame = DocFrameServices();
  const bool shutdown = frame.IsShutdownRequested();
  if ((WorkThreadServices().IsWorkRunning(false) || frame.IsBusy()) && !shutdown) {
    frame.PauseForShutdown();
    return false;
  }
  // Closing to resume the saved job at the next start: the job's files are what is kept, and
  // neither the material nor the document is offered for saving.
  const bool resumeExit = (WorkThreadServices().GetResumeFlags() & RESUME_EXIT) != 0;
  if (IsEngraveMode()) {
    IPanelServices& panels = PanelServices();
    if (panels.GetMaterialState() != 0 && !shutdown && !resumeExit &&
        panels.AskMaterialName(MATERIAL_ASK_CLOSING) == IDCANCEL)
      return false;
    if (gMainFrame && gMainFrame->IsLayoutView() && !frame.ApplyPendingTransform()) return false;
    if (!frame.ConfirmCloseTools()) return false;
  }
  if (!resumeExit && !SaveModified()) return false;
  // The trace thread reads the layers' pictures: a build that cannot be stopped keeps the
  // window open. At the end of the session the close waits for it instead.
  return shutdown || TraceServices().StopTraceCalc() != 0;
}

std::string CKweltDoc::SaveQuestionName() const {
  if (!IsSurfMode()) return GetDocName();
  return PathName.empty() ? LoadStr(TEXT_UNTITLED) : PathName;
}

bool CKweltDoc::SaveModified() {
  if (!gLayers || gLayers->ModifiedMask == 0) return true;
  const std::string name = SaveQuestionName();
  // At the end of the session nobody is there to answer: the document is saved.
  const int answer = DocFrameServices().IsShutdownRequested()
                         ? IDYES
                         : YesNoDialog(FormatPathText(MSG_MODIFIED, name), STR_CAPTION_WARNING,
                                       MB_YESNOCANCEL | MB_ICONWARNING);
  if (answer == IDYES) {
    if (gLayers->IsLayout) AskName = IsUntitledName(gLayers->LayoutPath) ? 1 : 0;
    return SaveFile({}, false, false) != 0;
  }
  if (answer != IDNO) return false;
  if (IsEngraveMode()) {
    NotSaved = true;
    TempLayoutFile.Set(name);
  }
  return true;
}
