/*
 * Turns a panel index into a newly allocated panel and gives the Layers and Workpiece panels their
 * callbacks into the main frame. No panel is kept here: CToolPanels parents the result to its
 * frame, or deletes it once measured.
 */
#include "shell/ui/tool_dlg_factory.h"

#include "common/frame/main_frame.h"
#include "common/frame/panel_rules.h"
#include "document/ui/layer_dlg.h"
#include "materials/ui/tones_dlg.h"
#include "materials/ui/tones_vec_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/stone_dlg_bar.h"
#include "views/ui/cyl_dlg.h"
#include "views/ui/wrgn_dlg.h"
#include "work/ui/frame_dlg.h"
#include "work/ui/inp_cont_dlg.h"
#include "work/ui/remote_dlg.h"
#include "work/ui/surf_dlg.h"

CToolDlg* CreateToolDlg(int index) {
  switch (index) {
    case PANEL_LAYERS:
      // The buttons run the Layer menu's commands of the main frame.
      return new CLayerDlg([](int id) {
        // The frame is looked up at each command, so without a CMainFrame the panel is still made
        // and its commands do nothing.
        if (auto* frame = dynamic_cast<CMainFrame*>(gMainFrame)) frame->OnCommand(id);
      });
    case PANEL_TONES:
      return new CTonesDlg;
    case PANEL_STONE: {
      // The shape button runs the Workpiece menu's command; the zero-point mode is the frame's.
      auto* frame = dynamic_cast<CMainFrame*>(gMainFrame);
      // The callbacks below keep this pointer and use it unchecked, so the frame must outlive the
      // panel.
      if (!frame) return nullptr;
      return new CStoneDlgBar({[frame](int id) { frame->OnCommand(id); },
                               [frame] { return frame->IsZeroPointMode(); },
                               [frame] { frame->ToggleZeroPointMode(); }});
    }
    case PANEL_TONES_VEC:
      return new CTonesVecDlg;
    case PANEL_INPUT_CONTOUR:
      return new CInpContDlg;
    case PANEL_CYLINDER:
      return new CCylDlg;
    case PANEL_WORK_REGION:
      return new CWRgnDlg;
    case PANEL_FRAMES:
      return new CFrameDlg;
    case PANEL_REMOTE:
      return new CRemoteDlg;
    case PANEL_SURFACE:
      return new CSurfDlg;
    // PANEL_MILL_MODEL ends here too; on null ShowToolDlg returns false.
    default:
      return nullptr;
  }
}
