#include "document/open/doc_open_engrave.h"

#include "common/files/path_names.h"
#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/open/open_color_layers.h"
#include "document/open/open_layout.h"
#include "document/open/open_picture.h"
#include "document/open/open_psd_layout.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/frame_set_services.h"
#include "document/seams/material_table_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/vec_import_services.h"
#include "document/seams/view_services.h"
#include "document/seams/work_state_services.h"
#include "document/seams/work_thread_services.h"
#include "document/work_layers/layer_work_prep.h"
#include "document/working_picture/load_layer_image.h"
#include "raster/material/ramp_services.h"

namespace {

// A vector layer's G-code: the scanned surface applied, nothing to work fails, the view kept.
constexpr int GFILE_ON_OPEN = OLG_APPLY_SURFACE | OLG_EMPTY_FAILS | OLG_KEEP_VIEW;
constexpr int STONE_PREVIEW_FULL = 2;

// The layout a drawing's colours become: the drawing's path with ".kwl", unless it exists and
// the user chooses another name or stops. False when the user stopped.
bool ChooseColourLayoutPath(const std::string& drawing, std::string& layoutPath) {
  layoutPath = drawing;
  ReplaceFileExt(layoutPath, ".kwl");
  return ConfirmLayoutPath(layoutPath);
}

// A DXF in engraving: its colours become a layout, or a single colour one vector layer. False
// when the open ends here (the state says why).
bool OpenDrawing(CKweltDoc& doc, std::string& path, TOpenState& state) {
  gLayers->NColours = 0;
  std::string converted;
  int zWithXy = 0, errorId = 0;
  const int colours = VecImportServices().ImportVecFile(path, false, true, converted, zWithXy,
                                                        state.OrgX, state.OrgY, errorId);
  if (colours < 1) {
    state.FailWith(errorId);
    return false;
  }
  if (colours == 1) {
    path = converted;
    OpenSingleFile(doc, path, TOpenKind::Vector, state);
    return !state.Failed();
  }
  std::string layoutPath;
  if (!ChooseColourLayoutPath(path, layoutPath) || !OpenColorLayers(layoutPath)) {
    state.Quiet = true;
    return false;
  }
  path = layoutPath;
  return true;
}

// A job resumes, saved at an exit or paused: its own place on the workpiece counts.
bool IsJobResuming() {
  return (WorkThreadServices().GetResumeFlags() & (RESUME_SAVE_EXIT | RESUME_CONTINUE)) != 0;
}

// The views, the trace and the work state follow the opened layers.
void FinishEngravingOpen(CKweltDoc& doc, TOpenState& state) {
  TLayers& t = *gLayers;
  TLayer& cur = t.GetLyr(t.CurSlot);
  FrameSetServices().SetTraceDoc(&doc);
  WorkStateServices().LoadWorkState(cur.SrcPath);
  // A warning about the offsets of the document before does not carry over.
  if (gMainFrame) gMainFrame->ClearStoneOfsChanged();
  if (IsStone()) {
    PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD_ALLOC);
    t.SetImgFrameLyrs();
    TraceServices().CheckIfBmpTraceExists(0, -1);
    return;
  }
  if (!t.HasLayers()) return;
  IViewServices& view = ViewServices();
  view.SetVectorScreenMode(cur.IsVector());
  if (cur.IsVector()) {
    int msgId = 0;
    if (OpenLyrGFile(cur, GFILE_ON_OPEN, &msgId, nullptr)) {
      view.UpdateSizeText();
    } else {
      state.Fail(msgId != 0 ? msgId : MSG_OPEN_NO_GFILE);
      DocFrameServices().SetLayoutView(false);
    }
  } else if (cur.IsRaster()) {
    view.SetViewBmpHeader(cur);
    TraceServices().CheckIfBmpTraceExists(1, -1);
    StonePreviewServices().SetStonePreviewDirty(STONE_PREVIEW_FULL);
  }
  // A picture placed away from the workpiece zero makes the next work start warn.
  if (!state.Failed() && !IsJobResuming()) FlagLayerMargins(t.IsLayout != 0, cur.X, cur.Y);
}

// The layers' raster steps follow this machine's Y step, whichever machine the layout was made
// on; the current layer's working picture, built with the step it had, is built again.
void FixOpenedMaterialSteps() {
  bool currentChanged = false;
  MaterialTableServices().FixLayerMaterialSteps(currentChanged);
  if (currentChanged && LayerHasImage(gLayers->CurSlot)) LoadLayerImage(-1, true, nullptr, 0);
}

}  // namespace

void OpenEngravingFile(CKweltDoc& doc, std::string& path, TOpenKind kind,
                       const TLayoutToOpen& layout, TOpenState& state) {
  if (kind == TOpenKind::Layout) PanelServices().SetCurMaterialIndex(0);
  DocFrameServices().ClearWorkRegion();
  if (kind == TOpenKind::Psd) {
    if (!OpenPsdLayout(doc, path)) {
      state.Quiet = true;
      return;
    }
  } else if (kind == TOpenKind::Path && GetFileExt(path) == ".dxf") {
    if (!OpenDrawing(doc, path, state)) return;
  } else if (state.Flags & OPEN_PASTE) {
    // A pasted drawing's layout is made here from its colour layers, not read.
    if (!OpenColorLayers(path)) {
      state.Quiet = true;
      return;
    }
  } else if (kind == TOpenKind::Layout) {
    OpenLayoutLayers(doc, path, layout, state);
  } else {
    OpenSingleFile(doc, path, kind, state);
  }
  if (!state.Failed()) FinishEngravingOpen(doc, state);
  if (!state.Failed()) FixOpenedMaterialSteps();
}
