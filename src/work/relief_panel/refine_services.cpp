/*
 * Connects the refinement of a relief to the document, the surface panel and the 3D view, mostly
 * by passing calls on to the relief and the main frame.
 */
#include "work/relief_panel/refine_services.h"

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "document/doc/kwelt_doc.h"
#include "document/seams/panel_services.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_document.h"

std::string TReliefRefineDocServices::WorkCopyPath() {
  // An open document's work file takes precedence over the relief's own path.
  return gDoc ? gDoc->ReliefWorkFile : gRelief.WorkPath;
}

bool TReliefRefineDocServices::ReopenRelief() {
  if (ReopenReliefWorkCopy()) return true;
  // The user is told here, before the caller gets false.
  ErrorWinId(MSG_RELIEF_CANT_LOAD, 0);
  return false;
}

void TReliefRefineDocServices::ShowRelief() {
  // The mask image is rebuilt before the panel and the 3D view are refreshed.
  gRelief.MakeMaskImage();
  PanelServices().UpdateToolDlgs(PANEL_SURFACE, PANEL_ALL_AND_ENABLE);
  if (gMainFrame) gMainFrame->Redraw3DView(false);
}

void TReliefRefineDocServices::PrepareScan() { gRelief.PrepareScan(); }

TReliefRefineDocServices& ReliefRefineDocServices() {
  static TReliefRefineDocServices services;
  return services;
}
