// What the main window rebuilds once the options dialog ended with OK, from the copy of the
// options the dialog opened with.

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/log/log_sink.h"
#include "common/options/options_record.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "document/stone_preview/stone_preview.h"
#include "document/working_picture/load_layer_image.h"
#include "document/seams/toolpath_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "options/raster_y_step.h"
#include "raster/material/raster_step_table.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "toolpath/model/toolpath.h"
#include "trace/thread/trace_check.h"

namespace {

// The toolpath's file read again under the options now in force; nothing without a file.
void ReadToolpathAgain() {
  if (!gToolpath.File) return;
  gToolpath.Read(nullptr, gToolpath.FilePath, true, false, 0, -1);
}

}  // namespace

void CMainFrame::FollowAcceptedOptions(const TOptions& opening) {
  const int newYStep = RasterYStep(XOptions);
  const bool yStepChanged = RasterYStep(opening) != newYStep;
  RasterSteps = BuildRasterStepTable(newYStep);
  // Without the laser sensor there is no tip to measure the contour from.
  if (!XOptions.IsLaserScan) XOptions.MillContTipOfs = 0;
  switch (XOptions.Mode) {
    case MD_MILL:
      ReadToolpathAgain();
      break;
    case MD_SURF:
      if (ToolPanels->IsOpen(PANEL_SURFACE)) ToolPanels->ShowToolDlg(PANEL_SURFACE, false);
      break;
    case MD_ENGRAVE:
      FollowAcceptedEngraving(yStepChanged);
      break;
    default:
      break;
  }
  if (XOptions.IsLogFile != opening.IsLogFile) {
    if (XOptions.IsLogFile) {
      gWorkThread.OpenLog(AskRestartLogFile());
      gLogSink = LogSinkProc;
    } else {
      gWorkThread.CloseLog();
      gLogSink = nullptr;
    }
  }
  if (XOptions.IsBigIcons != opening.IsBigIcons) SetModeMenu(XOptions.Mode);
}

void CMainFrame::FollowAcceptedEngraving(bool yStepChanged) {
  if (!gLayers) return;
  const TLayer& cur = gLayers->GetLyr(gLayers->CurSlot);
  const int slot = gLayers->CurSlot;
  if (cur.IsUsed() && cur.IsVector()) {
    ReadToolpathAgain();
  } else {
    ToolpathServices().ResetToolpath();
    if (yStepChanged) {
      bool currentChanged = false;
      MaterialTables().FixLayerMaterialSteps(currentChanged);
      // The working picture was made with the old step; the preview restarts below.
      if (currentChanged && LayerHasImage(slot))
        LoadLayerImage(slot, true, nullptr, LYR_IMAGE_KEEP_PREVIEW);
    }
  }
  // A stone workpiece is mapped by its size in steps.
  if (IsStone()) RedrawMainView(VIEW_FULL_REFRESH);
  ToolPanels->UpdateToolDlgs(MaterialsPanelFor(cur.IsVector()), static_cast<int>(PANEL_ALL_AND_ENABLE));
  if (!LayerHasImage(slot)) return;
  StopStonePreview();
  if (!IsStone()) CheckIfBmpTraceExists(TRACE_WAIT, slot);
  SetStonePreviewDirty(true);
}
