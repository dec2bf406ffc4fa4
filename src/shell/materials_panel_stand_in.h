#pragma once
// Stands in for the Materials panels while they are not built (docs/stand-ins.md): a parameter
// dragged onto a layer in the Layers panel is written straight into the target layer's
// material, under the work lock, as the panel would once the value is entered in its control.

#include "document/seams/materials_panel_services.h"

class TMaterialsPanelStandIn : public IMaterialsPanelServices {
 public:
  void TakeLyrParam(const TLyrParamDrop& drop) override;
};

// Writes the dropped value into the material (the conversion the panel's control makes).
void ApplyLyrParam(const TLyrParamDrop& drop, TMaterial& m);
