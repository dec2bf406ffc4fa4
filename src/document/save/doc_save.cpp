#include <string>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/document_services.h"
#include "document/seams/panel_services.h"

namespace {

constexpr int TEXT_SAVED = 960;
constexpr int MSG_RELIEF_SAVE_NOT_BUILT = 61110;

}  // namespace

int CKweltDoc::SaveFile(const std::string& path, bool saveAs, bool asLayout) {
  // A toolpath is the user's own file and is never written back.
  if (IsMillMode()) return 0;
  if (IsSurfMode()) return SaveRelief();
  if (!gLayers || !DocFrameServices().ApplyPendingTransform()) return 0;
  return gLayers->IsLayout ? SaveLayout(path, saveAs, asLayout) : SaveSingle(path, saveAs);
}

int CKweltDoc::SaveRelief() {
  // The relief is not built yet: there is no relief file to save, and the user is told so
  // instead of a dialog that saves nothing.
  YesNoDialogId(MSG_RELIEF_SAVE_NOT_BUILT, STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
  return 0;
}

void CKweltDoc::EndSave(const std::string& name) {
  ClearModifiedLyrBits();
  PathName = name;
  DocumentServices().UpdateTitle();
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
  Ui().SetStatusText(LoadStr(TEXT_SAVED));
}
