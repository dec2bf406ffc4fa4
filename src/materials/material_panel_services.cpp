#include "materials/material_panel_services.h"

#include "materials/material_name_flow.h"
#include "materials/material_tables.h"

int TMaterialPanelServices::GetMaterialState() { return MaterialTables().MtModified; }

int TMaterialPanelServices::AskMaterialName(int reason) { return ::AskMaterialName(reason); }

void TMaterialPanelServices::SetCurMaterialIndex(int state) {
  MaterialTables().SetMtModified(state);
}

// ---- Standing in until the tool panels are built (docs/stand-ins.md) ----

void TMaterialPanelServices::UpdateToolDlgs(int, uint32_t) {}

void TMaterialPanelServices::EnableWorkRgnEdits(bool) {}

void TMaterialPanelServices::SetWorkpiecePanelBusy(bool) {}

void TMaterialPanelServices::FocusControl(int) {}

void TMaterialPanelServices::GetWorkZero(int32_t& x, int32_t& y) { x = y = 0; }
