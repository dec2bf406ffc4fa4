// "Show halftones" and the main frame's refresh after the halftone display was switched on or
// off.
#include <QScreen>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer_pictures.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "common/ui/tool_dlg.h"
#include "views/render/screen_buffers.h"
#include "views/ui/kwelt_view.h"

void CMainFrame::RefreshHalftoneView() {
  const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
  // The halftones are drawn through the overlay buffer: it exists only while they are shown.
  AllocScreenBuffer(XOptions.IsShowHalftones != 0, true, screen.width(), screen.height());
  if (ToolPanels->IsOpen(PANEL_TONES))
    if (QWidget* panel = ToolPanels->Panel(PANEL_TONES)) panel->update();
  const TLayer* layer = GetRasterLyr(-1);
  if (View && layer && layer->WorkImg.IsMapped() && !IsStone()) View->UpdateView(VIEW_RERENDER);
}

void CMainFrame::OnShowHalftones() {
  const TCmdState s = CommandState();
  if (s.Busy || s.FramePanelActive) return;
  XOptions.IsShowHalftones = XOptions.IsShowHalftones ? 0 : 1;
  RefreshHalftoneView();
}
