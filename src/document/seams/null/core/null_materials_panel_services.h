#pragma once
// Without the materials panels' services (a core used headless): a dropped parameter or a
// pasted picture's step goes nowhere and no panel opens.

#include "document/seams/materials_panel_services.h"

class TNullMaterialsPanelServices : public IMaterialsPanelServices {
 public:
  void TakeLyrParam(const TLyrParamDrop& drop) override;
  void ShowMaterialsPanel(bool) override {}
};
