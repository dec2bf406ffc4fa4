/*
 * Answers for the tool panels when gPanelServices is null: the setters do nothing and the queries
 * return fixed values, so a value set through SetCurMaterialIndex changes no later answer.
 */
#include "document/seams/null/core/null_panel_services.h"

#include "common/frame/ui_services.h"

IPanelServices* gPanelServices = nullptr;

IPanelServices& PanelServices() {
  static TNullPanelServices none;
  return gPanelServices ? *gPanelServices : none;
}

void TNullPanelServices::UpdateToolDlgs(int, uint32_t) {}

void TNullPanelServices::EnableWorkRgnEdits(bool) {}

void TNullPanelServices::SetWorkpiecePanelBusy(bool) {}

void TNullPanelServices::FocusControl(int) {}

// Both coordinates are written, whatever they held before.
void TNullPanelServices::GetWorkZero(int32_t& x, int32_t& y) { x = y = 0; }

int TNullPanelServices::GetMaterialState() { return 0; }

int TNullPanelServices::AskMaterialName(int) { return IDCANCEL; }

void TNullPanelServices::SetCurMaterialIndex(int) {}
