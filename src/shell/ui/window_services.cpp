/*
 * Connects the window's service objects to the global pointers through which the core calls them,
 * and disconnects them again. The caller owns the objects and must keep them alive between the two
 * calls, passing the same TWindowServices to both, since uninstalling compares against its
 * pointers.
 */
#include "shell/ui/window_services.h"

#include "document/seams/bar_services.h"

#include "common/frame/panel_rules.h"
#include "common/frame/ui_services.h"
#include "common/ui/grey_picture_converter.h"
#include "document/clipboard/clipboard_services.h"
#include "document/clipboard/paste_services.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/document_services.h"
#include "document/seams/view_services.h"
#include "document/stone_preview/stone_preview_services.h"
#include "document/ui/layer_dlg.h"
#include "document/ui/open_layers_panel.h"
#include "document/ui/qt_picture_dlg_services.h"
#include "shell/frame_doc_services.h"
#include "shell/ui/tool_panels.h"
#include "toolpath/ui/deep_dive_dlgs.h"
#include "toolpath/ui/dxf_opt_dlg.h"

void InstallWindowServices(TWindowServices& s) {
  SetUiServices(s.Ui);
  gViewServices = s.View;
  // Must be read before the next line replaces the pointer; UninstallWindowServices puts this
  // value back.
  s.ClipboardBefore = gClipboardServices;
  gClipboardServices = s.Clipboard;
  gPasteServices = s.Paste;
  gDocFrameServices = s.Doc;
  gDocumentServices = s.Doc;
  gBarServices = s.Bar;
  gMillViewServices = s.MillView;
  CToolPanels* panels = s.Panels;
  // The panel is looked up at each call, so it may open and close freely. The result is null
  // without panels or when the Layers panel is not there.
  InstallLayersPanelServices([panels]() -> CLayerDlg* {
    return panels ? dynamic_cast<CLayerDlg*>(panels->Panel(PANEL_LAYERS)) : nullptr;
  });
  InstallStonePreviewServices();
  InstallPictureDlgServices();
  InstallDxfOptDlg();
  InstallDeepDiveDlgs();
  InstallGreyPictureConverter();
}

void UninstallWindowServices(TWindowServices& s) {
  // The five installers with a counterpart are undone in reverse order.
  UninstallDeepDiveDlgs();
  UninstallDxfOptDlg();
  UninstallPictureDlgServices();
  UninstallStonePreviewServices();
  UninstallLayersPanelServices();
  // One Doc object fills two pointers, and each is checked separately because either may have been
  // replaced since.
  if (gDocFrameServices == s.Doc) gDocFrameServices = nullptr;
  if (gDocumentServices == s.Doc) gDocumentServices = nullptr;
  if (gBarServices == s.Bar) gBarServices = nullptr;
  if (gMillViewServices == s.MillView) gMillViewServices = nullptr;
  if (gPasteServices == s.Paste) gPasteServices = nullptr;
  gClipboardServices = s.ClipboardBefore;
  if (gViewServices == s.View) gViewServices = nullptr;
  if (&Ui() == s.Ui) SetUiServices(nullptr);
}
