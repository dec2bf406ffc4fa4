#include "shell/doc_commands.h"

#include <utility>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/seams/relief_doc_services.h"
#include "document/undo/undo_redo.h"
#include "shell/command_ids.h"

TRecentOpenSteps MakeRecentOpenSteps(bool ready, std::function<void()> updateMenu) {
  TRecentOpenSteps steps;
  steps.Ready = ready && gDoc;
  if (gDoc) steps.ActiveDocPath = gDoc->GetPathName();
  steps.SaveModified = [] { return gDoc && gDoc->SaveModified(); };
  // The document forgets its layers' change marks where its work mode says so.
  steps.ForgetChanges = [] {
    if (gDoc) gDoc->ClearModifiedLyrBits();
  };
  steps.OpenFile = [](const std::string& path) {
    return gDoc ? gDoc->OpenFile(path, OPEN_FROM_RECENT) : 0;
  };
  steps.UpdateMenu = std::move(updateMenu);
  return steps;
}

void RunUndoCommand(int id) {
  if (XOptions.Mode == MD_SURF) {
    // The relief has one undo file: Undo and Redo both exchange the relief with it.
    if (id != ID_UNDO_TO_OPEN_FILE) ReliefDocServices().UndoRelief();
    if (gMainFrame) gMainFrame->Redraw3DView(false);
    return;
  }
  if (XOptions.Mode == MD_ENGRAVE) UndoRedo(id == ID_UNDO_TO_OPEN_FILE, false);
}
