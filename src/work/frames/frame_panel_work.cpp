#include "work/frames/frame_panel_work.h"

#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "document/seams/panel_services.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/frames/frame_contour.h"
#include "work/frames/frame_panel.h"
#include "work/frames/frame_panel_state.h"

namespace {

int gContourLit = CONT_LIT_NONE;

// The window shows the panel's texts and buttons again (not a full refresh: that would select
// the current frame afresh).
constexpr int kFramePanelTexts = 0;

void ShowFramePanelState() {
  if (OpenFramePanelCore()) WorkFrame().UpdateToolDlgs(PANEL_FRAMES, kFramePanelTexts);
}

}  // namespace

int ContourLitButton() { return gContourLit; }

void LightContourButton(int id) {
  if (gContourLit == id) return;
  gContourLit = id;
  ShowFramePanelState();
}

void StopFramePanelContour() {
  gWorkExec.IsContourMove = false;
  LightContourButton(CONT_LIT_NONE);
}

void FramePanelShowFrame(int32_t frame) {
  TFramePanel* panel = OpenFramePanelCore();
  if (!panel || frame < 1) return;
  if (panel->SelectFrame(frame, false)) ShowFramePanelState();
}

bool ShowFramePanelContour() {
  IWorkFrame& frame = WorkFrame();
  if (!frame.IsToolDlgOpen(PANEL_FRAMES)) frame.ShowToolDlg(PANEL_FRAMES);
  TFramePanel* panel = OpenFramePanelCore();
  if (!panel) return false;
  const int choice =
      XOptions.ContLyrs == CONT_LYRS_WPIECE ? FRAME_CHOICE_WP_CONTOUR : FRAME_CHOICE_CONTOUR;
  // The contour is built afresh: the layers may have changed since the panel showed it.
  const bool shown = panel->SelectTrace(choice, true);
  panel->InitFrameEdits();
  frame.RedrawWorkView();
  frame.UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
  return shown && panel->State.TraceKind == TR_CONT;
}
