// "Manage frames" (Ctrl+F7) and milling's "Contour": the Frames panel opens on the trace the
// work at hand has, or closes. What it will show is chosen before it opens: the current vector
// layer's frames, the raster trace of the current picture, the surface scan's grid or, without
// layers, the workpiece's contour; a work region with nothing in it is said so instead.

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/tool_dlg.h"
#include "document/edits/pending_transform.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/toolpath_services.h"
#include "document/work_layers/layer_work_prep.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_check.h"
#include "trace/trace_kinds.h"
#include "views/ui/kwelt_view.h"
#include "work/frames/frame_contour.h"
#include "work/frames/frame_panel.h"
#include "work/frames/frame_panel_state.h"
#include "work/ui/frame_dlg.h"

namespace {

// "Work region is empty. No objects to engrave.\nMaybe picture is outside workpiece working
// area."
constexpr int kMsgEmptyRegion = 351;
// The G-file of a vector layer for its frames: the scanned surface applied, the frames and the
// toolpath's points built, a layer giving nothing to work a failure.
constexpr int kFramesGFileFlags = OLG_APPLY_SURFACE | OLG_BUILD_FRAMES | OLG_EMPTY_FAILS;

}  // namespace

void CMainFrame::ToggleFramePanel(int choice) {
  const bool opening = !ToolPanels->IsOpen(PANEL_FRAMES);
  // The panel starts on the trace chosen for it.
  if (opening) SetLastFrameChoice(choice);
  ToolPanels->TogglePanel(PANEL_FRAMES);
  ToolPanels->UpdateToolDlgs(-1, static_cast<int>(PANEL_ALL_AND_ENABLE));
  if (CToolDlg* panel =
          ToolPanels->IsOpen(PANEL_FRAMES) ? ToolPanels->Panel(PANEL_FRAMES) : nullptr)
    panel->setFocus();
}

bool CMainFrame::PrepareLayerForFrames(TLayer& layer) {
  if (IsLayoutView()) {
    if (!::ApplyPendingTransform(false, 0)) return false;
    RedrawMainView(VIEW_LAYOUT_MAPPING);
  }
  // The frames belong to a layer that is shown.
  if (!layer.IsVisible()) gLayers->ShowLyr(gLayers->GetLyrPos(layer.Slot), true, false);
  return true;
}

void CMainFrame::OnFramesCommand() {
  if (ToolPanels->IsOpen(PANEL_FRAMES) && !ToolPanels->Panel(PANEL_FRAMES)->CanClosePanel()) return;
  const bool opening = !ToolPanels->IsOpen(PANEL_FRAMES);
  if (XOptions.Mode == MD_SURF) return;
  if (XOptions.Mode == MD_MILL) {
    if (ToolpathServices().GetToolpathCmdCount() <= 0) return;
    // The panel opens only on a contour of the toolpath.
    if (opening && !BuildContourTrace(false, nullptr)) return;
    ToggleFramePanel(FRAME_CHOICE_CONTOUR);
    Redraw3DView(true);
    return;
  }
  const bool layers = gLayers && gLayers->HasLayers();
  TLayer* layer = layers ? gLayers->GetLyrAt(-1) : nullptr;
  bool empty = false;
  if (layer && layer->IsUsed() && layer->IsVector()) {
    if (opening) {
      if (!PrepareLayerForFrames(*layer)) return;
      int message = 0;
      if (!OpenLyrGFile(*layer, kFramesGFileFlags, &message, nullptr)) {
        if (message != kMsgEmptyRegion) {
          if (message) ErrorWinId(message, STR_CAPTION_ERROR);
          return;
        }
        empty = true;
      }
    }
    if (!empty) {
      ToggleFramePanel(FRAME_CHOICE_VECTOR);
      if (auto* panel = dynamic_cast<CFrameDlg*>(ToolPanels->Panel(PANEL_FRAMES));
          panel && ToolPanels->IsOpen(PANEL_FRAMES) && panel->Core().State.NFrames > 1)
        panel->Core().SelectFrame(panel->Core().State.CurFrame, true);
      return;
    }
  } else if (layer && layer->IsUsed() && layer->IsRaster() && LayerHasImage(layer->Slot)) {
    if (!opening) {
      ToggleFramePanel(FRAME_CHOICE_ENGRAVE);
      return;
    }
    if (!PrepareLayerForFrames(*layer)) return;
    if (CheckIfBmpTraceExists(TRACE_WAIT, -1)) {
      if (gFrameSet.HasFrames(TR_BMP)) {
        ToggleFramePanel(FRAME_CHOICE_ENGRAVE);
        return;
      }
      empty = true;
    } else {
      std::lock_guard lock(gFrameSet.Lock);
      empty = gFrameSet.Reason == TRC_EMPTY_RECT;
    }
  }
  if (ScanSurfaceServices().HasScanGrid() && !(empty && layers)) {
    if (opening && !SetLayoutView(true)) return;
    ToggleFramePanel(FRAME_CHOICE_SCAN);
  } else if (empty) {
    ErrorWinId(kMsgEmptyRegion, STR_CAPTION_ERROR);
  } else if (!layers) {
    ToggleFramePanel(FRAME_CHOICE_WP_CONTOUR);
  }
}
