#include "shell/doc_commands.h"

#include <cstdint>

#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "document/undo/undo_redo.h"
#include "shell/command_ids.h"

namespace {

// The document's name as the save question shows it.
std::string DocName() {
  const TLayers& t = *gLayers;
  if (t.IsLayout) return t.LayoutPath;
  if (t.CurSlot < 0 || t.CurSlot >= MAX_N_LAYERS) return {};
  return gLayers->GetLyr(t.CurSlot).SrcPath;
}

}  // namespace

void ForgetDocChanges(const std::function<void()>& updateTitle) {
  if (XOptions.Mode == MD_MILL || !gLayers || DocName().empty()) return;
  TLayers& t = *gLayers;
  // Bits 30 and 31 are not layers and stay.
  const uint32_t modified = t.ModifiedMask & ~ALL_LAYERS_MASK;
  const uint32_t save = t.SaveMask & ~ALL_LAYERS_MASK;
  const bool titleChanged = modified != t.ModifiedMask;
  const bool saveChanged = save != t.SaveMask;
  t.ModifiedMask = modified;
  t.SaveMask = save;
  if (titleChanged && updateTitle) updateTitle();
  if (saveChanged) PanelServices().UpdateToolDlgs(PANEL_LAYERS, PANEL_ALL);
}

TRecentOpenSteps MakeRecentOpenSteps(bool ready, std::function<void()> updateMenu,
                                     std::function<void()> updateTitle) {
  TRecentOpenSteps steps;
  steps.Ready = ready && gDoc;
  if (gDoc) steps.ActiveDocPath = gDoc->GetPathName();
  steps.SaveModified = [] { return gDoc && gDoc->SaveModified(); };
  steps.ForgetChanges = [updateTitle] { ForgetDocChanges(updateTitle); };
  steps.OpenFile = [](const std::string& path) {
    return gDoc ? gDoc->OpenFile(path, OPEN_FROM_RECENT) : 0;
  };
  steps.UpdateMenu = std::move(updateMenu);
  return steps;
}

bool RunUndoCommand(int id) {
  if (XOptions.Mode != MD_ENGRAVE) return false;
  UndoRedo(id == ID_UNDO_TO_OPEN_FILE, false);
  return true;
}
