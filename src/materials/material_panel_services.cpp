/*
 * Forwards the document's requests to the material tables, the naming flow and the main window,
 * keeping no state of its own. The calls pass their arguments on unchanged.
 */
#include "materials/material_panel_services.h"

#include "materials/material_name_flow.h"
#include "materials/material_tables.h"
#include "work/frame/work_frame.h"
#include "work/start/assign_offsets.h"

int TMaterialPanelServices::GetMaterialState() { return MaterialTables().MtModified; }

// The leading :: reaches the free function; without it the method would call itself without end.
int TMaterialPanelServices::AskMaterialName(int reason) { return ::AskMaterialName(reason); }

// The value is the edited mark, not an entry index: no entry is selected here.
void TMaterialPanelServices::SetCurMaterialIndex(int state) {
  MaterialTables().SetMtModified(state);
}

void TMaterialPanelServices::UpdateToolDlgs(int panel, uint32_t bits) {
  WorkFrame().UpdateToolDlgs(panel, bits);
}

void TMaterialPanelServices::EnableWorkRgnEdits(bool onLayout) {
  WorkFrame().EnableWorkRgnEdits(onLayout);
}

void TMaterialPanelServices::SetWorkpiecePanelBusy(bool busy) {
  WorkFrame().SetStonePanelBusy(busy);
}

void TMaterialPanelServices::FocusControl(int controlId) {
  WorkFrame().FocusStonePanelControl(controlId);
}

void TMaterialPanelServices::GetWorkZero(int32_t& x, int32_t& y) {
  const TStepPt zero = GetAlignAnchor(false);
  x = zero.x;
  y = zero.y;
}
