/*
 * Carries out the document's New, Save and clean-up commands, mostly by passing them on to the
 * layer table, the undo record, the services and SaveFile. The name and the modified state that
 * matter for engraving are read from gLayers, not from PathName and Modified. OnNewDocument
 * depends on its order: the trace stops first, the layer bits are cleared while the layers can
 * still supply a name, and the contents go last.
 */
#include "document/doc/kwelt_doc.h"

#include <sys/stat.h>

#include <cstdio>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/frame/main_frame.h"
#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/document_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"

namespace {

// Bits 0..29: one per layer slot.
constexpr uint32_t LYR_BITS = 0x3fffffff;

void DeleteTmpFile(const std::string& path) {
  // A file made read-only elsewhere is still the program's own temporary file.
  chmod(path.c_str(), S_IRUSR | S_IWUSR);
  std::remove(path.c_str());
}

}  // namespace

CKweltDoc::CKweltDoc()
    : ReliefWorkFile(GetCfgDataPath("imgx.kwv")),
      SwapFile(GetCfgDataPath("imgxu.kwv")),
      MaskSwapFile(GetCfgDataPath("imgxm.kwv")),
      WorkStatePattern(GetCfgDataPath("ws%d.kwv")),
      TmpFileE(GetCfgDataPath("imge.kwv")),
      TmpFileR(GetCfgDataPath("imgr.kwv")) {
  Rect = {};
}

CKweltDoc::~CKweltDoc() = default;

// PathName is not consulted. The result is empty without a layer table or a current layer, and
// ClearModifiedLyrBits then leaves the masks alone.
std::string CKweltDoc::GetDocName() const {
  if (!gLayers) return {};
  if (gLayers->IsLayout) return gLayers->LayoutPath;
  TLayer* cur = gLayers->GetLyrAt(-1);
  return cur ? cur->SrcPath : std::string();
}

void CKweltDoc::ClearModifiedLyrBits() {
  if (IsMillMode() || !gLayers || GetDocName().empty()) return;
  // Taken before the bits are cleared, since afterwards the change could not be seen. A mask of
  // 0x40000005 becomes 0x40000000.
  const bool changed = ((gLayers->ModifiedMask | gLayers->SaveMask) & LYR_BITS) != 0;
  gLayers->ModifiedMask &= ~LYR_BITS;
  gLayers->SaveMask &= ~LYR_BITS;
  if (changed) DocumentServices().UpdateTitle();
}

void CKweltDoc::KeepSavedState() {
  SavedStone = Stone;
  const TLayer* cur = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  // Without a current layer the earlier saved position stays as it was.
  if (cur) {
    SavedLyrX = cur->X;
    SavedLyrY = cur->Y;
  }
}

void CKweltDoc::DeleteContents() { CloseModeData(); }

bool CKweltDoc::OnNewDocument() {
  // The trace thread reads the layers' pictures: a build that cannot be stopped keeps them.
  if (!TraceServices().StopTraceCalc()) return false;
  PictContourServices().UpdatePictContour(PICT_CONTOUR_STOP);
  ViewServices().FreeOverlayBitmaps();
  ClearModifiedLyrBits();
  // ClearModifiedLyrBits skips the title when it returns early or finds no bit set, so it is
  // refreshed here in any case.
  DocumentServices().UpdateTitle();
  gUndo.Clear();
  // What the framework does for a new document: the old contents go, no name, not modified.
  DeleteContents();
  PathName.clear();
  Modified = false;
  if (gLayers) gLayers->SetTransformMode(false);
  if (IsEngraveMode() && gMainFrame && gMainFrame->IsLayoutView())
    PanelServices().UpdateToolDlgs(PANEL_STONE, PANEL_ALL);
  return true;
}

bool CKweltDoc::OnSaveDocument(const std::string& path) { return SaveFile(path, false, false) != 0; }

void CKweltDoc::OnFileSave() { SaveFile({}, false, false); }

void CKweltDoc::OnFileSaveAs() { SaveFile({}, true, false); }

// A document that is not yet a layout is handed to MakeLayout; SaveFile is called only for an
// existing layout.
void CKweltDoc::OnSaveLayout() {
  if (!gLayers) return;
  if (!gLayers->IsLayout)
    gLayers->MakeLayout({});
  else
    SaveFile({}, false, true);
}

void CKweltDoc::DeleteTmpFiles() {
  // WorkStatePattern is left out because it holds a number pattern, not the name of one file.
  for (const std::string* path : {&TmpFileE, &TmpFileR, &ReliefWorkFile, &SwapFile, &MaskSwapFile})
    DeleteTmpFile(*path);
}
