#pragma once
// Without Materials panels nor their stand-in (docs/stand-ins.md): a dropped parameter goes
// nowhere.

#include "document/seams/materials_panel_services.h"

class TNullMaterialsPanelServices : public IMaterialsPanelServices {
 public:
  void TakeLyrParam(const TLyrParamDrop& drop) override;
};
