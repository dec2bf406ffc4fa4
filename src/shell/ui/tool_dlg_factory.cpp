#include "shell/ui/tool_dlg_factory.h"

#include "common/frame/main_frame.h"
#include "common/frame/panel_rules.h"
#include "document/ui/layer_dlg.h"
#include "materials/ui/tones_dlg.h"
#include "materials/ui/tones_vec_dlg.h"
#include "shell/ui/main_frame.h"
#include "work/ui/frame_dlg.h"
#include "work/ui/inp_cont_dlg.h"

CToolDlg* CreateToolDlg(int index) {
  switch (index) {
    case PANEL_LAYERS:
      // The buttons run the Layer menu's commands of the main frame.
      return new CLayerDlg([](int id) {
        if (auto* frame = dynamic_cast<CMainFrame*>(gMainFrame)) frame->OnCommand(id);
      });
    case PANEL_TONES:
      return new CTonesDlg;
    case PANEL_TONES_VEC:
      return new CTonesVecDlg;
    case PANEL_INPUT_CONTOUR:
      return new CInpContDlg;
    case PANEL_FRAMES:
      return new CFrameDlg;
    default:
      return nullptr;
  }
}
