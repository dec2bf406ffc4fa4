#pragma once
// What the document asks about the current material's unsaved edits, answered by the material
// tables: the edited mark, the "Save material" dialog and setting the mark. The panels
// themselves are not built yet: their refreshes and the rest still do nothing
// (docs/stand-ins.md).

#include "document/seams/null/null_panel_services.h"

class TMaterialPanelServices final : public TNullPanelServices {
 public:
  int GetMaterialState() override;
  int AskMaterialName(int reason) override;
  void SetCurMaterialIndex(int state) override;
};
