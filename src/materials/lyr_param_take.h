#pragma once
// A parameter dragged onto a layer in the Layers panel, or a pasted picture's step, reaches the
// target layer (already the current one) through its materials panel, which opens first when it
// is closed: the value is applied as if the operator had entered it in the panel's control.

#include "document/seams/materials_panel_services.h"

class TMaterialsPanelServices final : public IMaterialsPanelServices {
 public:
  void TakeLyrParam(const TLyrParamDrop& drop) override;
  void ShowMaterialsPanel(bool vector) override;
};
