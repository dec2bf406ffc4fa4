/*
 * Routes a save to the writer for the document's mode and finishes a successful one. Each writer
 * returns 1 when saved and 0 when refused, cancelled or failed, and reaches EndSave only after its
 * files are written.
 */
#include <string>

#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/document_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/relief_doc_services.h"
#include "document/save/save_name.h"

namespace {

constexpr int TEXT_SAVED = 960;

}  // namespace

int CKweltDoc::SaveFile(const std::string& path, bool saveAs, bool asLayout) {
  // A toolpath is the user's own file and is never written back.
  if (IsMillMode()) return 0;
  if (IsSurfMode()) return SaveRelief(path, saveAs);
  // Pending scaling is applied before either writer runs; a refusal ends the save before a name is
  // asked.
  if (!gLayers || !DocFrameServices().ApplyPendingTransform()) return 0;
  return gLayers->IsLayout ? SaveLayout(path, saveAs, asLayout) : SaveSingle(path, saveAs);
}

int CKweltDoc::SaveRelief(const std::string& path, bool saveAs) {
  if (!ReliefDocServices().HasRelief()) return 0;
  std::string name = path.empty() ? PathName : path;
  // With no path given and PathName empty, even a plain save has to ask.
  if ((saveAs || AskName || name.empty()) && !AskSaveFileName(SAVE_RELIEF, name)) return 0;
  if (!ReliefDocServices().SaveRelief(name)) return 0;
  AskName = 0;
  EndSave(name);
  return 1;
}

// PathName is set before the title update, so the title can follow the new name.
void CKweltDoc::EndSave(const std::string& name) {
  ClearModifiedLyrBits();
  PathName = name;
  DocumentServices().UpdateTitle();
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
  Ui().SetStatusText(LoadStr(TEXT_SAVED));
}
