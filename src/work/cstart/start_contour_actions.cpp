/*
 * Links the contour move dialog to the Frames panel through an open flag, the layer choice in
 * XOptions and the panel found by OpenFramePanelCore. InitStartContour settles the choice that
 * showing and rebuilding then read. Without an open panel, showing does nothing and rebuilding
 * fails.
 */
#include "work/cstart/start_contour_actions.h"

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "document/seams/panel_services.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/cstart/start_contour_choices.h"
#include "work/frame/work_frame.h"
#include "work/frames/frame_contour.h"
#include "work/frames/frame_panel.h"
#include "work/frames/frame_panel_state.h"
#include "work/wstart/wstart_actions.h"

namespace {

enum : int { IDS_TRAJECTORY_CANCELLED = 765, IDS_CAPTION_ERROR = 812 };

bool gStartContourDlgOpen = false;

// The panel shows its contour afresh: frames, texts and buttons, and the view its trace.
void RefreshPanelContour(TFramePanel& panel) {
  // The edits are filled from the new trace before the panel is updated and enabled.
  panel.InitFrameEdits();
  IWorkFrame& frame = WorkFrame();
  frame.RedrawWorkView();
  frame.UpdateToolDlgs(PANEL_FRAMES, PANEL_ALL_AND_ENABLE);
}

}  // namespace

bool IsStartContourDlgOpen() { return gStartContourDlgOpen; }

void SetStartContourDlgOpen(bool open) {
  // Set before the update, so that a panel asking IsStartContourDlgOpen while it enables its
  // controls gets the new answer.
  gStartContourDlgOpen = open;
  if (OpenFramePanelCore()) WorkFrame().UpdateToolDlgs(PANEL_FRAMES, PANEL_ALL_AND_ENABLE);
}

void InitStartContour() {
  if (!HasContourLayers()) XOptions.ContLyrs = CONT_LYRS_WPIECE;
  // CancelStartContour undoes this with ClearWStartCheckPos.
  FixWStartCheckPos();
}

TContourRebuild RebuildStartContour() {
  TFramePanel* panel = OpenFramePanelCore();
  if (!panel) return TContourRebuild::Failed;
  // The panel takes over the choice before the build and keeps it even if the build fails.
  panel->State.IsWpContour = XOptions.ContLyrs == CONT_LYRS_WPIECE;
  bool noLayers = false;
  // The reason is looked at only after a failure; either way the panel is not refreshed.
  if (!BuildContourTrace(panel->State.IsWpContour, &noLayers))
    return noLayers ? TContourRebuild::NoLayers : TContourRebuild::Failed;
  RefreshPanelContour(*panel);
  return TContourRebuild::Rebuilt;
}

void ShowStartContourInPanel() {
  TFramePanel* panel = OpenFramePanelCore();
  if (!panel) return;
  const int choice =
      XOptions.ContLyrs == CONT_LYRS_WPIECE ? FRAME_CHOICE_WP_CONTOUR : FRAME_CHOICE_CONTOUR;
  // The panel is redrawn only if SelectTrace reports success.
  if (panel->SelectTrace(choice, true)) RefreshPanelContour(*panel);
}

bool CanStartContourMove() {
  if (gFrameSet.HasFrames(TR_CONT)) return true;
  ErrorWinId(IDS_TRAJECTORY_CANCELLED, IDS_CAPTION_ERROR);
  return false;
}

void CancelStartContour() { ClearWStartCheckPos(); }
