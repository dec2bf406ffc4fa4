#include "materials/material_panel_services.h"

#include "materials/material_name_flow.h"
#include "materials/material_tables.h"
#include "work/frame/work_frame.h"

int TMaterialPanelServices::GetMaterialState() { return MaterialTables().MtModified; }

int TMaterialPanelServices::AskMaterialName(int reason) { return ::AskMaterialName(reason); }

void TMaterialPanelServices::SetCurMaterialIndex(int state) {
  MaterialTables().SetMtModified(state);
}

void TMaterialPanelServices::UpdateToolDlgs(int panel, uint32_t bits) {
  WorkFrame().UpdateToolDlgs(panel, bits);
}

void TMaterialPanelServices::EnableWorkRgnEdits(bool onLayout) {
  WorkFrame().EnableWorkRgnEdits(onLayout);
}

// ---- Standing in until the tool panels are built (docs/stand-ins.md) ----

void TMaterialPanelServices::SetWorkpiecePanelBusy(bool) {}

void TMaterialPanelServices::FocusControl(int) {}

void TMaterialPanelServices::GetWorkZero(int32_t& x, int32_t& y) { x = y = 0; }
