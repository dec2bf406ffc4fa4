#pragma once
// The layer's working dot picture until its build is wired in (docs/stand-ins.md): nothing is
// built or released, and every request succeeds.

#include "document/seams/layer_image_services.h"

class TNullLayerImageServices : public ILayerImageServices {
 public:
  bool LoadLayerImage(int slot, bool build, bool& cancelled, int mode) override;
};
