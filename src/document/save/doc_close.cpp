#include <string>

#include "common/config/recent_docs.h"
#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/layouts/layout_writer.h"
#include "document/layouts/recent_layouts.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/mode_data_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/spindle_load_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/seams/workpiece_services.h"
#include "document/undo/undo_record.h"

namespace {

// Records the document in the recent list with its working layout (not for a layout, whose
// own file is the user's and is written only by saving).
void RecordWorkLayout(const std::string& name, const TStoneInfo& stone) {
  if (name.empty()) return;
  TLayoutContext context;
  FillLayoutStone(stone, context);
  context.DocPath = name;
  SaveLayoutToSlot(gRecentDocs, name, false, &context);
}

}  // namespace

void CKweltDoc::CloseModeData() {
  if (gMainFrame && gLayers && IsEngraveMode() && gMainFrame->IsLayoutView())
    if (TLayer* cur = gLayers->GetLyrAt(-1)) cur->SaveVecView(0);
  if (IsSurfMode())
    CloseReliefData();
  else if (IsMillMode())
    CloseMillData();
  else
    CloseEngraveData();
  ModeDataServices().ResetModeViews();
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
}

void CKweltDoc::CloseReliefData() {
  if (gLayers) DeleteAllLyrs(true);
  gUndo.Clear();
  AskName = 1;
  UndoRedoFlag = false;
  Rect = {};
  DeleteTmpFiles();
  ModeDataServices().DropRelief();
}

void CKweltDoc::CloseMillData() {
  RecordWorkLayout(PathName, Stone);
  ToolpathServices().ResetToolpath();
  SpindleLoadServices().DropSpindleLoad();
  ModeDataServices().DropMill();
}

void CKweltDoc::CloseEngraveData() {
  // The trace thread reads the layers' pictures: it has ended before they go.
  TraceServices().EndTraceCalc();
  if (gLayers) {
    TLayers& t = *gLayers;
    if (NotSaved) {
      // The user declined to save: the workpiece and the picture's place go back to what was
      // saved, so that the working layout does not keep the unsaved changes.
      NotSaved = false;
      Stone = SavedStone;
      if (!t.IsLayout)
        for (TLayer& l : t.Layers)
          if (l.IsUsed()) {
            l.X = SavedLyrX;
            l.Y = SavedLyrY;
          }
    }
    if (!t.IsLayout) RecordWorkLayout(GetDocName(), Stone);
    PictContourServices().UpdatePictContour(PICT_CONTOUR_STOP);
    DeleteAllLyrs(true);
    t.IsLayout = 0;
    t.LayoutPath.clear();
    t.PsdPath.clear();
    t.PsdWidth = t.PsdHeight = t.PsdStep = 0;
    t.FrameX = t.FrameY = 0;
    WorkpieceServices().SetStoneShape(Stone, true);
    t.SetImgFrameLyrs();
  }
  gUndo.Clear();
  // The layers the preview thread reads go next.
  StonePreviewServices().EndStonePreview();
  ViewServices().ClearSelectionRect();
  ToolpathServices().ResetToolpath();
  ModeDataServices().DropEngrave();
  AskName = 1;
  UndoRedoFlag = false;
  Rect = {};
  DeleteTmpFiles();
  LayersPanelServices().UpdateLyrScrollRange();
  LayersPanelServices().RepaintLyrRow(-1);
}
