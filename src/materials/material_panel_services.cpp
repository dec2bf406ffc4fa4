#include "materials/material_panel_services.h"

#include "materials/material_name_flow.h"
#include "materials/material_tables.h"

int TMaterialPanelServices::GetMaterialState() { return MaterialTables().MtModified; }

int TMaterialPanelServices::AskMaterialName(int reason) { return ::AskMaterialName(reason); }

void TMaterialPanelServices::SetCurMaterialIndex(int state) {
  MaterialTables().SetMtModified(state);
}
